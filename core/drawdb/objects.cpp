#include "core/drawdb/objects.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/base/fixtext.h"
#include "core/drawdb/dispatch.h"
#include "core/drawdb/fields.h"
#include "core/drawdb/services.h"

namespace {

constexpr std::int64_t kFirstAutoGroup = 1001;
constexpr std::int64_t kMaxNumber = 99999999;

bool live(std::int64_t row) { return E_FELD.typ(row) > 0; }

// The numbering index: for the object (12) and group (13) columns, how many
// live elements carry each number, kept current from the field's change
// record, and the lowest number from which a free one can lie. A command
// that makes many objects one at a time so asks for each number in time
// independent of the plan's size instead of scanning the field each time.
class Nummernindex {
 public:
  std::int64_t erste_freie(int col, std::int64_t start) {
    nachfuehren();
    Spalte& s = spalte(col);
    std::int64_t k = std::max(start, s.ab.count(start) ? s.ab[start] : start);
    while (k < kMaxNumber && s.anzahl.count(k)) ++k;
    s.ab[start] = k;
    return k;
  }

 private:
  static constexpr std::int64_t kKeine = -1;  // row not live: counts under no number
  struct Spalte {
    std::unordered_map<std::int64_t, std::int64_t> anzahl;  // number -> live rows
    std::unordered_map<std::int64_t, std::int64_t> ab;      // start -> no free number below
    std::vector<std::int64_t> gezaehlt;                     // per row: the number counted
    void setzen(std::int64_t row, std::int64_t neu) {
      if (std::size_t(row) >= gezaehlt.size()) gezaehlt.resize(std::size_t(row) + 1, kKeine);
      std::int64_t& alt = gezaehlt[std::size_t(row)];
      if (alt == neu) return;
      if (alt != kKeine) {
        auto it = anzahl.find(alt);
        if (it != anzahl.end() && --it->second <= 0) {
          anzahl.erase(it);
          for (auto& [start, a] : ab)
            if (alt >= start && alt < a) a = alt;
        }
      }
      if (neu != kKeine) ++anzahl[neu];
      alt = neu;
    }
  };
  Spalte& spalte(int col) { return col == 12 ? objekte_ : gruppen_; }

  void zeile(std::int64_t row) {
    const bool lebt = row <= E_FELD.anzahl && live(row);
    const auto& e = std::as_const(E_FELD);
    objekte_.setzen(row, lebt ? e.I(row, 12) : kKeine);
    gruppen_.setzen(row, lebt ? e.I(row, 13) : kKeine);
  }

  void nachfuehren() {
    std::int64_t von = 0, bis = -1;
    E_FELD.nummern_aenderungen_nehmen(von, bis);
    const std::int64_t n = E_FELD.anzahl;
    // Rows that left or entered the count without being written.
    for (std::int64_t r = std::min(n, zeilen_) + 1; r <= std::max(n, zeilen_); ++r) zeile(r);
    bis = std::min(bis, std::max(n, zeilen_));
    for (std::int64_t r = std::max<std::int64_t>(von, 1); r <= bis; ++r) zeile(r);
    zeilen_ = n;
  }

  Spalte objekte_, gruppen_;
  std::int64_t zeilen_ = 0;  // the element count at the last update
};

Nummernindex& nummernindex() {
  static Nummernindex index;
  return index;
}

// First number from start that no live element carries in column col.
std::int64_t first_free(std::int64_t start, int col) { return nummernindex().erste_freie(col, start); }

void mark_with_mode(std::int64_t i, std::int64_t mode) {
  kdb::markieren(i);
  if (mode == 1) kdb::selektieren(i);
  if (mode == 2) kdb::abwaehlen(i);
}

template <class Match>
int list_rows(std::int64_t* L, std::int64_t& n, Match match, int value_col) {
  const std::int64_t room = n;
  std::int64_t found = 0;
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i) {
    if (!live(i) || !match(i)) continue;
    if (found == room) {
      n = room + 1;
      return 0;
    }
    ++found;
    L[found - 1] = value_col == 0 ? i : E_FELD.I(i, value_col);
  }
  n = found;
  return 0;
}

int delete_marked() {
  const std::int64_t zero = 0, three = 3;
  return LOEELEM(zero, three);
}

std::int64_t last_choice_create = 1;
std::int64_t last_choice_dissolve = 1;

int ask_choice(std::string_view title, const std::vector<std::string>& choices,
               std::int64_t& index) {
  if (!kdb::svc.bswahld) return 1;
  return kdb::svc.bswahld(title, choices, index);
}

int pick(std::string_view prompt, std::int64_t& row, std::int64_t& type) {
  if (!kdb::svc.bspick) return 1;
  return kdb::svc.bspick(prompt, row, type);
}

}  // namespace

void OBJINI() {
  COBJECT.objekt = 0;
  COBJECT.gruppe = 0;
  COBJECT.kennung = 0;
  COBJECT.modulgruppe = 0;
}

int OBJBEG(std::int64_t& n) {
  if (n < 0) return 1;
  if (n == 0) n = first_free(1, 12);
  COBJECT.objekt = n;
  return 0;
}

void OBJEND() { COBJECT.objekt = 0; }

int GRPBEG(std::int64_t& n) {
  if (n == 0) n = first_free(kFirstAutoGroup, 13);
  COBJECT.gruppe = n;
  return 0;
}

void GRPEND() { COBJECT.gruppe = 0; }
std::int64_t GETACTOBJ() { return COBJECT.objekt; }
std::int64_t GETACTGRP() { return COBJECT.gruppe; }
void SETOBJEKTKENNUNG(const std::int64_t& k) { COBJECT.kennung = k; }

int OBJNR_SETZEN(const std::int64_t& n, const std::int64_t& v) {
  if (!E_FELD.in_use_range(n)) return 1;
  E_FELD.I(n, 12) = v;
  return 0;
}

int GRPNR_SETZEN(const std::int64_t& n, const std::int64_t& v) {
  if (!E_FELD.in_use_range(n)) return 1;
  E_FELD.I(n, 13) = v;
  return 0;
}

int GRPMARK(const std::int64_t& mode, const std::int64_t& g) {
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i)
    if (live(i) && E_FELD.I(i, 13) == g) mark_with_mode(i, mode);
  return 0;
}

int OBJMARK(const std::int64_t& mode, const std::int64_t& g, const std::int64_t& o) {
  if (o <= 0) return 1;
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i)
    if (live(i) && E_FELD.I(i, 12) == o && E_FELD.I(i, 13) == g) mark_with_mode(i, mode);
  return 0;
}

int OBJMARKVONBIS(const std::int64_t& g, const std::int64_t& a, const std::int64_t& b) {
  if (a > b || a <= 0 || b <= 0) return 1;
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i)
    if (live(i) && E_FELD.I(i, 13) == g && E_FELD.I(i, 12) >= a && E_FELD.I(i, 12) <= b)
      kdb::markieren(i);
  return 0;
}

int GRPLOE(const std::int64_t& g) {
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i)
    if (live(i) && E_FELD.I(i, 13) == g) kdb::markieren(i);
  return delete_marked();
}

int OBJLOE(const std::int64_t& g, const std::int64_t& o) {
  if (o <= 0) return 1;
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i)
    if (live(i) && E_FELD.I(i, 12) == o && E_FELD.I(i, 13) == g) kdb::markieren(i);
  return delete_marked();
}

int OBJLOEVONBIS(const std::int64_t& g, const std::int64_t& a, const std::int64_t& b) {
  if (a > b || a <= 0 || b <= 0) return 1;
  for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i)
    if (live(i) && E_FELD.I(i, 13) == g && E_FELD.I(i, 12) >= a && E_FELD.I(i, 12) <= b)
      kdb::markieren(i);
  return delete_marked();
}

int GRPFINDELEM(const std::int64_t& g, std::int64_t* L, std::int64_t& n) {
  if (n <= 0) return 1;
  return list_rows(L, n, [&](std::int64_t i) { return E_FELD.I(i, 13) == g; }, 0);
}

int GRPFIND(const std::int64_t& g, std::int64_t* L, std::int64_t& n) {
  if (n <= 0) return 1;
  return list_rows(L, n, [&](std::int64_t i) { return E_FELD.I(i, 13) == g; }, 12);
}

int OBJFIND(const std::int64_t& g, const std::int64_t& o, std::int64_t* L, std::int64_t& n) {
  if (n <= 0 || o <= 0) return 1;
  return list_rows(
      L, n, [&](std::int64_t i) { return E_FELD.I(i, 12) == o && E_FELD.I(i, 13) == g; }, 0);
}

int OBJEKT_ERZEUGEN() {
  if (kdb::svc.check && kdb::svc.check(1) != 0) {
    COBJECT.objekt = 0;
    return 1;
  }
  const std::vector<std::string> choices = {kdb::text_nr(541, "einzeln"),
                                            kdb::text_nr(542, "selektierte")};
  std::int64_t choice = last_choice_create;
  if (ask_choice(kdb::text_nr(540, "Objekt erzeugen"), choices, choice) != 0) {
    COBJECT.objekt = 0;
    return 0;
  }
  if (choice < 1 || choice > 2) choice = 1;
  last_choice_create = choice;
  const std::int64_t obj = first_free(1, 12);
  COBJECT.objekt = obj;
  bool assigned = false;
  if (choice == 1) {
    const std::string prompt = kdb::text_nr(543, "welches Element zum Objekt machen ?");
    for (;;) {
      std::int64_t row = 0, type = 0;
      if (pick(prompt, row, type) != 0) break;
      if (!E_FELD.live(row)) continue;
      if (E_FELD.I(row, 12) <= 0 && E_FELD.I(row, 13) <= 0) {
        E_FELD.I(row, 12) = obj;
        assigned = true;
      } else {
        kdb::meldung(544, kbase::L1("Element gehört schon zu einem Objekt"));
      }
    }
  } else {
    for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i) {
      if (!live(i)) continue;
      if (E_FELD.I(i, 6) > 0 && E_FELD.I(i, 13) <= 0 && E_FELD.I(i, 12) <= 0 &&
          kdb::selektiert(i)) {
        E_FELD.I(i, 12) = obj;
        assigned = true;
      }
    }
  }
  if (assigned)
    kdb::meldung(545, "Objekt erzeugt");
  else
    kdb::meldung(546, "kein Objekt erzeugt");
  COBJECT.objekt = 0;
  return 0;
}

int OBJLOESEN() {
  if (kdb::svc.check && kdb::svc.check(1) != 0) return 1;
  const std::vector<std::string> choices = {"ein_Objekt", "alle_Objekte", " "};
  std::int64_t choice = last_choice_dissolve;
  if (ask_choice(kbase::L1("Objekt/Gruppe auflösen"), choices, choice) != 0) return 0;
  if (choice < 1 || choice > 3) choice = 1;
  last_choice_dissolve = choice;
  const std::string prompt = kdb::text_nr(537, kbase::L1("welches Objekt auflösen?"));
  for (;;) {
    std::int64_t o = 0, g = 0;
    if (choice == 1 || choice == 3) {
      for (;;) {
        std::int64_t row = 0, type = 0;
        if (pick(prompt, row, type) != 0) return 0;
        if (!E_FELD.in_use_range(row)) continue;
        o = E_FELD.I(row, 12);
        g = E_FELD.I(row, 13);
        if (o == 0 && g == 0) {
          kdb::meldung(538, kbase::L1("Element gehört zu keinem Objekt"));
          continue;
        }
        break;
      }
    }
    bool changed = false;
    for (std::int64_t i = 1; i <= E_FELD.anzahl; ++i) {
      if (!live(i)) continue;
      std::int64_t& io = E_FELD.I(i, 12);
      std::int64_t& ig = E_FELD.I(i, 13);
      if (choice == 1) {
        if (io == o && ig == g) {
          io = 0;
          if (g > 0) ig = 0;
          changed = true;
        }
      } else if (choice == 2) {
        if (io > 0 && !(ig >= 1 && ig <= 999)) {
          io = 0;
          ig = 0;
          changed = true;
        }
      } else {
        if (ig > 0) {
          io = 0;
          ig = 0;
          changed = true;
        }
      }
    }
    if (changed)
      kdb::meldung(539, kbase::L1("Objekt aufgelöst"));
    else
      kdb::out24(kbase::L1("nichts aufgelöst"));
    if (choice != 1) return 0;
  }
}
