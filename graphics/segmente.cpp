/*
 * Keeps graphic elements, their text characters and the segments that group them in three stores
 * of linked records, and replays them through GKREPL for redrawing, highlighting or erasing. The
 * stores share nehmen and freigeben, which move records between a used chain and a free list.
 * GCRSG opens a segment, the append routines add records and count them in SG.offen, and GCLSG
 * copies that state into a segment record and enters its name. Only then can the name be found by
 * GDSG, the attribute setters and the redraws. A segment is just a first record and a count, so
 * both must match the chain.
 */
#include "graphics/segmente.h"

#include <algorithm>

#include "core/system/errorfile.h"
#include "graphics/gks_haken.h"
#include "graphics/replay.h"

GKS_ELEMENTSPEICHER_t GKS_ELEMENTSPEICHER;
GKS_TEXTSPEICHER_t GKS_TEXTSPEICHER;
GKS_SEGMENTTABELLE_t GKS_SEGMENTTABELLE;
CTXAL_t CTXAL;
double SEGMENT_PRIORITAETEN[kSegmentklassen + 1] = {};

namespace {

GKS_ELEMENTSPEICHER_t& EL = GKS_ELEMENTSPEICHER;
GKS_TEXTSPEICHER_t& TX = GKS_TEXTSPEICHER;
GKS_SEGMENTTABELLE_t& SG = GKS_SEGMENTTABELLE;

// Empties a store: the records taken since it was last emptied get back
// the zeros of fresh memory in their links and in each of the given fields
// (arrays of the store's records), and the free list runs 1..n again.
template <class... Felder>
void leeren(Speicherkopf& k, std::int32_t* next, std::int32_t* prev, Felder*... felder) {
  // Entries above the mark hoch were never taken, so clearing stops there: with hoch = 5, bis is 6
  // and entries 0..5 are reset. The mark must be read before the head is replaced at the end.
  const std::size_t bis = std::size_t(std::max(k.hoch, 0)) + 1;
  std::fill(next, next + bis, 0);
  std::fill(prev, prev + bis, 0);
  (std::fill(felder, felder + bis, Felder{}), ...);
  k = Speicherkopf{};
}

// Takes the free head onto the end of the used chain (the store of
// capacity n is not full). A record above the mark is linked to the next
// fresh one as it is taken.
std::int32_t nehmen(Speicherkopf& k, std::int32_t* next, std::int32_t* prev, std::int32_t n) {
  const std::int32_t r = k.frei;
  if (r > k.hoch) {
    next[r] = r < n ? r + 1 : kEnde;
    k.hoch = r;
  }
  k.anzahl += 1;
  prev[r] = k.letzter;
  if (k.letzter > 0) next[k.letzter] = r;
  k.letzter = r;
  // next[r] keeps pointing at the new free head, so the used chain runs on into the free list.
  // Walks therefore have to end by a count and cannot wait for kEnde.
  k.frei = next[r];
  return r;
}

// Unlinks a used record and pushes it onto the free list.
void freigeben(Speicherkopf& k, std::int32_t* next, std::int32_t* prev, std::int32_t r) {
  if (r == k.erster) {
    if (r == k.letzter) {
      // erster keeps r when the last used record goes: r becomes the free head below, so the next
      // nehmen returns it and it is the first record again.
      k.letzter = kEnde;
    } else {
      k.erster = next[r];
      prev[k.erster] = kEnde;
    }
  } else if (r == k.letzter) {
    k.letzter = prev[r];
  } else {
    next[prev[r]] = next[r];
    prev[next[r]] = prev[r];
  }
  next[r] = k.frei;
  k.frei = r;
  k.anzahl = std::max(k.anzahl - 1, 0);
}

bool name_gueltig(gint n) { return n >= 1 && n <= kSegmentnamen; }
bool satz_gueltig(gint s) { return s >= 1 && s <= kElementsaetze; }

void element_abspielen(gint modus, std::int32_t e) { GKREPL(modus, e); }

// Calls f(e) for each record of a segment, in chain order; f may free e.
template <class F>
void je_satz(std::int32_t erstes, std::int32_t anzahl, F f) {
  std::int32_t e = erstes;
  for (std::int32_t k = 0; k < anzahl && satz_gueltig(e); ++k) {
    // Saved before f runs, because freigeben overwrites next[e] with a free-list link.
    const std::int32_t weiter = EL.next[e];
    f(e);
    e = weiter;
  }
}

// Replays every element (opcode > 0) of a segment record.
void segment_abspielen(std::int32_t s, gint modus, bool nur_pickid_an = false, gint nur_pickid = 0,
                       bool nur_farbe_an = false, gint nur_farbe = 0) {
  je_satz(SG.erstes[s], SG.anzahl[s], [&](std::int32_t e) {
    if (EL.opcode[e] <= 0) return;
    if (nur_pickid_an && EL.pickid[e] != nur_pickid) return;
    // Word 8 of the element's record is compared with the wanted colour; GCSGCO is the caller that
    // uses this filter.
    if (nur_farbe_an && EL.i(e, 8) != nur_farbe) return;
    element_abspielen(modus, e);
  });
}

// Switches the current workstation for a redraw; restored by the destructor.
struct Arbeitsplatzwechsel {
  gint w, a, t;
  // neu indexes the workstation table unchecked, so callers test it against 1..kArbeitsplaetze
  // first.
  explicit Arbeitsplatzwechsel(gint neu)
      : w(GKS_ARBEITSPLATZ.aktuell), a(GKS_ARBEITSPLATZ.akt_art), t(GKS_ARBEITSPLATZ.akt_typ) {
    GKS_ARBEITSPLATZ.aktuell = neu;
    GKS_ARBEITSPLATZ.akt_art = GKS_ARBEITSPLATZ.wk[neu].art;
    GKS_ARBEITSPLATZ.akt_typ = GKS_ARBEITSPLATZ.wk[neu].typ;
  }
  ~Arbeitsplatzwechsel() {
    GKS_ARBEITSPLATZ.aktuell = w;
    GKS_ARBEITSPLATZ.akt_art = a;
    GKS_ARBEITSPLATZ.akt_typ = t;
  }
};

void skalierung(gint w) {
  // A number outside the table falls back to entry 0, which lets einzeln_zeichnen pass whatever
  // workstation was current before.
  const GksArbeitsplatz& a = GKS_ARBEITSPLATZ.wk[w >= 1 && w <= kArbeitsplaetze ? w : 0];
  if (kgks::KERN.gkltsc) kgks::KERN.gkltsc(a.lt_faktor);
  if (kgks::KERN.gkhasc) kgks::KERN.gkhasc(a.sr_faktor);
}

}  // namespace

namespace kgks {

// ELINS does not count what it stores. A record appended to the open segment without raising
// offen.anzahl would be missed by je_satz, and so neither replayed nor freed with its segment.
bool satz_anhaengen(gint opcode, const Wort worte[8]) {
  if (ELINS(opcode, worte) != 0) return false;
  GKS_SEGMENTTABELLE.offen.anzahl += 1;
  return true;
}

std::int32_t segmentsatz(gint name) { return name_gueltig(name) ? SG.namenkarte[name] : 0; }

void voll_melden(Speicherkopf& k, std::string_view text) {
  // The message appears once per store. The latch sits in the store's head, so freeing records
  // does not rearm it, while emptying the store replaces the head.
  if (k.voll_gemeldet) return;
  k.voll_gemeldet = true;
  GKSERR(text);
}

}  // namespace kgks

void GKSGIN() {
  leeren(SG.kopf, SG.next, SG.prev, SG.name, SG.erstes, SG.anzahl, SG.flags, SG.prioritaet);
  std::fill(SG.namenkarte, SG.namenkarte + std::max(SG.namen_hoch, 0) + 1, 0);
  SG.namen_hoch = 0;
  SG.offen.name = 0;
  SG.offen.pickid = 0;
  SG.offen.flags = kSichtbar | kErkennbar;
  SG.offen.prioritaet = 0;
  SG.offen.erstes = 0;
  SG.offen.anzahl = 0;

  // Has to precede the leeren call for this store, which resets the mark hoch that gives the
  // length to clear.
  std::fill(&EL.daten[0][0], &EL.daten[0][0] + (std::size_t(std::max(EL.kopf.hoch, 0)) + 1) * kDatenworte, Wort{0});
  leeren(EL.kopf, EL.next, EL.prev, EL.opcode, EL.pickid);

  leeren(TX.kopf, TX.next, TX.prev);
}

void SEGINIT() {
  for (gint& f : CTXAL.flag) f = 0;
}

// Stamps the record with the pick id in force now; returns 0 when stored and 1 when the store is
// full. Opcode 0 must not be passed, since GKELFR takes it for a free record.
int ELINS(const gint& opcode, const Wort worte[8]) {
  if (EL.kopf.frei == kEnde) {
    kgks::voll_melden(EL.kopf, "elins: el table full");
    return 1;
  }
  const std::int32_t r = nehmen(EL.kopf, EL.next, EL.prev, kElementsaetze);
  EL.opcode[r] = std::int32_t(opcode);
  EL.pickid[r] = std::int32_t(SG.offen.pickid);
  for (int k = 0; k < kDatenworte; ++k) EL.daten[r][k] = worte[k];
  return 0;
}

int GKELBL(const gint& opcode, const gint& a, const gint& b, const Wort* worte) {
  const gint gesamt = std::max<gint>(a * b, 0);
  // Rounds up to whole records of eight words: a = 3 and b = 4 give 12 words and (12 + 7) / 8 = 2
  // records, the second holding words 8..11 and four zeros.
  const gint saetze = (gesamt + 7) / 8;
  int status = 0;
  for (gint s = 0; s < saetze; ++s) {
    Wort w[8]{};
    for (int k = 0; k < 8; ++k) {
      const gint j = s * 8 + k;
      if (j < gesamt) w[k] = worte[j];
    }
    if (ELINS(opcode, w) == 0)
      SG.offen.anzahl += 1;
    else
      status = 1;
  }
  return status;
}

// Counterpart of GKELBL: reading starts at the record after satz, and satz ends on the last record
// read, so a further call continues behind it. If the chain ends early, the rest of worte stays
// unchanged.
void GKELBR(gint& satz, const gint& a, const gint& b, Wort* worte) {
  const gint gesamt = std::max<gint>(a * b, 0);
  const gint saetze = (gesamt + 7) / 8;
  gint e = satz;
  for (gint s = 0; s < saetze; ++s) {
    if (!satz_gueltig(e)) break;
    e = EL.next[e];
    if (!satz_gueltig(e)) break;
    for (int k = 0; k < 8; ++k) {
      const gint j = s * 8 + k;
      if (j < gesamt) worte[j] = EL.daten[e][k];
    }
    satz = e;
  }
}

void GKELFR(const gint& satz) {
  if (!satz_gueltig(satz)) return;
  const std::int32_t r = std::int32_t(satz);
  const std::int32_t op = EL.opcode[r];
  // Opcode 0 marks a free record: freeing it again would break the free list.
  if (op == 0) return;
  if (op == kOpText) {
    // A text element keeps its first character cell and length two records further on. The element
    // must therefore be freed before those records, as the front-to-back walk in GDSG does.
    std::int32_t d = EL.next[r];
    if (satz_gueltig(d)) d = EL.next[d];
    if (satz_gueltig(d)) {
      gint erste = EL.i(d, 3);
      GKTXFR(erste, EL.i(d, 4));
    }
  } else if (op == kOpFlaeche) {
    gint erste = EL.i(r, 3);
    GKTXFR(erste, EL.i(r, 2));
  } else if (op == kOpBild) {
    gint erste = EL.i(r, 8);
    GKTXFR(erste, EL.i(r, 7));
  }
  EL.opcode[r] = 0;
  freigeben(EL.kopf, EL.next, EL.prev, r);
}

// Returns how many characters were stored: five characters with two free cells give 2, and those
// two stay taken. The first cell used is the one that was the free head before the call.
gint TXINS(std::string_view zeichen, const gint& n) {
  const gint m = std::min<gint>(std::max<gint>(n, 0), gint(zeichen.size()));
  for (gint k = 0; k < m; ++k) {
    if (TX.kopf.frei == kEnde) {
      kgks::voll_melden(TX.kopf, "txins: tx table full");
      return k;
    }
    const std::int32_t r = nehmen(TX.kopf, TX.next, TX.prev, kTextzellen);
    TX.zeichen[r] = zeichen[std::size_t(k)];
  }
  return m;
}

// n is the wanted length on entry and the number actually read on return, limited by kapazitaet
// and the end of the chain. No terminating zero is written.
void GKTXRD(const gint& erste, gint& n, char* text, const gint& kapazitaet) {
  const gint m = std::min(std::max<gint>(n, 0), std::max<gint>(kapazitaet, 0));
  gint z = erste;
  gint gelesen = 0;
  for (; gelesen < m && z >= 1 && z <= kTextzellen; ++gelesen) {
    text[gelesen] = TX.zeichen[z];
    z = TX.next[z];
  }
  n = gelesen;
}

void GKTXFR(gint& erste, const gint& n) {
  gint z = erste;
  for (gint k = 0; k < n && z >= 1 && z <= kTextzellen; ++k) {
    const gint weiter = TX.next[z];
    freigeben(TX.kopf, TX.next, TX.prev, std::int32_t(z));
    z = weiter;
  }
  // Hands back the cell that followed the last one freed.
  erste = z;
}

void GCRSG(const gint& name) {
  if (SG.offen.name > 0) {
    GKSIERR("gcrsg: sg already open", SG.offen.name);
    return;
  }
  if (!name_gueltig(name)) {
    GKSIERR("gcrsg: sgnr wrong", name);
    return;
  }
  if (SG.namenkarte[name] != 0) {
    GKSIERR("gcrsg: sg already exists", name);
    return;
  }
  SG.offen.name = name;
  // The free head is the record the next nehmen will take, so it becomes the segment's first one.
  // With no elements the count stays 0 and this number is not followed.
  SG.offen.erstes = EL.kopf.frei;
  SG.offen.anzahl = 0;
  SG.offen.pickid = 0;
  SG.offen.prioritaet = 0;
  SG.offen.flags = (SG.offen.flags & ~kHervorgehoben) | kSichtbar | kErkennbar;
}

void GCLSG() {
  if (SG.offen.name <= 0) {
    GKSERR("gclsg: no sg open");
    SG.offen.name = 0;
    return;
  }
  if (SG.kopf.frei == kEnde) {
    kgks::voll_melden(SG.kopf, "gclsg: sg table full");
    SG.offen.name = 0;
    return;
  }
  const std::int32_t r = nehmen(SG.kopf, SG.next, SG.prev, kSegmentsaetze);
  SG.namenkarte[SG.offen.name] = r;
  SG.namen_hoch = std::max(SG.namen_hoch, std::int32_t(SG.offen.name));
  SG.name[r] = std::int32_t(SG.offen.name);
  SG.erstes[r] = SG.offen.erstes;
  SG.anzahl[r] = SG.offen.anzahl;
  SG.flags[r] = std::int32_t(SG.offen.flags);
  SG.prioritaet[r] = SG.offen.prioritaet;
  SG.offen.name = 0;
}

bool kgks::segment_vorhanden(const gint& name) {
  return name_gueltig(name) && SG.namenkarte[name] != 0;
}

void GDSG(const gint& name) {
  if (!name_gueltig(name)) {
    GKSIERR("gdsg: sgnr wrong", name);
    return;
  }
  const std::int32_t r = SG.namenkarte[name];
  if (r == 0) {
    GKSIERR("gdsg: sg missing", name);
    return;
  }
  SG.namenkarte[name] = 0;
  SG.name[r] = 0;
  // freigeben changes only the links and the head, so erstes[r] and anzahl[r] can still be read
  // for the walk below.
  freigeben(SG.kopf, SG.next, SG.prev, r);
  je_satz(SG.erstes[r], SG.anzahl[r], [&](std::int32_t e) {
    // Erasing comes before GKELFR, while the element's opcode, text cells and following records
    // are still in place.
    if (EL.opcode[e] > 0) element_abspielen(kReplayLoeschen, e);
    GKELFR(e);
  });
}

namespace {

// The common start of GSVIS, GSDTEC and GSHLIT: 0 done on the open
// segment or refused, else the record.
std::int32_t flag_ziel(gint name, gint bit, gint flag) {
  if (!name_gueltig(name)) {
    GKSIERR("gdsg: sgnr wrong", name);
    return 0;
  }
  // With a segment open, the change goes to its pending flags, whichever valid name was given;
  // GCLSG stores them later and nothing is replayed here.
  if (SG.offen.name > 0) {
    if (flag > 0)
      SG.offen.flags |= bit;
    else
      SG.offen.flags &= ~bit;
    return 0;
  }
  const std::int32_t r = SG.namenkarte[name];
  if (r == 0) GKSIERR("gdsg: sg missing", name);
  return r;
}

}  // namespace

void GSVIS(const gint& name, const gint& flag) {
  const std::int32_t r = flag_ziel(name, kSichtbar, flag);
  if (r == 0) return;
  const bool ist = (SG.flags[r] & kSichtbar) != 0, soll = flag > 0;
  // Leaving when nothing changes avoids a needless replay and makes the toggle below correct, as
  // the bit is then known to differ from the wanted state.
  if (ist == soll) return;
  SG.flags[r] ^= std::int32_t(kSichtbar);
  segment_abspielen(r, soll ? kReplayZeichnen : kReplayLoeschen);
}

void GSDTEC(const gint& name, const gint& flag) {
  const std::int32_t r = flag_ziel(name, kErkennbar, flag);
  if (r == 0) return;
  if (flag > 0)
    SG.flags[r] |= std::int32_t(kErkennbar);
  else
    SG.flags[r] &= ~std::int32_t(kErkennbar);
}

void GSHLIT(const gint& name, const gint& pickid, const gint& flag) {
  const std::int32_t r = flag_ziel(name, kHervorgehoben, flag);
  if (r == 0) return;
  const bool ist = (SG.flags[r] & kHervorgehoben) != 0, soll = flag > 0;
  if (ist == soll) return;
  SG.flags[r] ^= std::int32_t(kHervorgehoben);
  // The flag belongs to the whole segment, but this replay covers just the elements carrying
  // pickid.
  segment_abspielen(r, soll ? kReplayHervorheben : kReplayZeichnen, true, pickid);
}

void GSSGP(const gint& name, const double& prioritaet) {
  if (!name_gueltig(name)) {
    GKSIERR("gssgp: sg missing", name);
    return;
  }
  if (SG.offen.name > 0) {
    SG.offen.prioritaet = prioritaet;
    return;
  }
  const std::int32_t r = SG.namenkarte[name];
  if (r == 0) {
    GKSIERR("gdsg: sg missing", name);
    return;
  }
  SG.prioritaet[r] = prioritaet;
}

// Applies to records stored from now on; earlier ones keep their stamp, and GCRSG sets it back to
// 0.
void GSPKID(const gint& pickid) { SG.offen.pickid = pickid; }

void GRSGWK(const gint& wkid) {
  if (wkid < 1 || wkid > kArbeitsplaetze) {
    GKSIERR("grsgwk: wk_id wrong", wkid);
    return;
  }
  if (SG.kopf.anzahl <= 0) return;
  Arbeitsplatzwechsel wechsel(wkid);
  // Walks the segments for the number of segments and replays the elements
  // that `nimm` selects, in chain order.
  auto durchgang = [&](auto nimm) {
    std::int32_t s = SG.kopf.erster;
    for (std::int32_t k = 0; k < SG.kopf.anzahl && s >= 1 && s <= kSegmentsaetze;
         ++k, s = SG.next[s]) {
      if ((SG.flags[s] & kSichtbar) == 0) continue;
      const gint modus = (SG.flags[s] & kHervorgehoben) ? kReplayHervorheben : kReplayZeichnen;
      je_satz(SG.erstes[s], SG.anzahl[s], [&](std::int32_t e) {
        if (EL.opcode[e] > 0 && nimm(e)) element_abspielen(modus, e);
      });
    }
  };
  // The first pass draws the fill areas of style 7 and notes which styles occur in visible
  // segments, so that passes without matching areas can be skipped.
  bool stil[9] = {};
  durchgang([&](std::int32_t e) {
    if (EL.opcode[e] != kOpFlaeche) return false;
    const gint st = EL.i(e, 6);
    if (st >= 1 && st <= 8) stil[st] = true;
    return st == 7;
  });
  // The returned lambda copies only the initializer_list handle, not its numbers, so it must be
  // used within the same full expression, as in the calls below.
  auto flaeche_mit = [&](std::initializer_list<gint> stile) {
    return [stile](std::int32_t e) {
      if (EL.opcode[e] != kOpFlaeche) return false;
      const gint st = EL.i(e, 6);
      return std::find(stile.begin(), stile.end(), st) != stile.end();
    };
  };
  if (stil[1] || stil[2]) durchgang(flaeche_mit({1, 2}));
  if (stil[4] || stil[6]) durchgang(flaeche_mit({4, 6}));
  if (stil[3] || stil[5] || stil[8]) durchgang(flaeche_mit({3, 5, 8}));
  // Lines and other elements come after the fill areas and text comes last, so areas do not cover
  // them. A chain of text, style 3 area and style 2 area is replayed as style 2, style 3, text.
  durchgang([](std::int32_t e) { return EL.opcode[e] != kOpFlaeche && EL.opcode[e] != kOpText; });
  durchgang([](std::int32_t e) { return EL.opcode[e] == kOpText; });
}

namespace {

void einzeln_zeichnen(gint wkid, gint name, bool nur_farbe, gint farbe) {
  if (wkid < 1 || wkid > kArbeitsplaetze) {
    GKSIERR("grsgwk: wk_id wrong", wkid);
    return;
  }
  // Read before the switch changes aktuell; it is needed to put the scale factors back, which the
  // destructor does not do.
  const gint vorher = GKS_ARBEITSPLATZ.aktuell;
  Arbeitsplatzwechsel wechsel(wkid);
  if (SG.kopf.anzahl > 0 && name > 0) {
    skalierung(wkid);
    const std::int32_t r = kgks::segmentsatz(name);
    if (r != 0 && (SG.flags[r] & kSichtbar) != 0)
      segment_abspielen(r, kReplayZeichnen, false, 0, nur_farbe, farbe);
    skalierung(vorher);
  }
}

}  // namespace

void GCSGWK(const gint& wkid, const gint& name) { einzeln_zeichnen(wkid, name, false, 0); }

void GCSGCO(const gint& wkid, const gint& name, const gint& farbe) {
  einzeln_zeichnen(wkid, name, true, farbe);
}
