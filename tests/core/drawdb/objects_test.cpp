/*
 * Checks the object and group numbers that element rows carry in columns 12 and 13, and the calls
 * that mark, delete, list, create and dissolve by them. Passing 0 to OBJBEG or GRPBEG asks for the
 * first free number, counted from 1 and 1001, which stays current until OBJEND or GRPEND. The
 * interactive commands get their menu choices and picks from scripted callbacks. The last test
 * compares the free numbers with a plain scan of the field after a long run of mixed changes.
 */
#include "core/drawdb/objects.h"

#include "core/base/fixtext.h"
#include "drawdb_support.h"

using namespace dbtest;

namespace {

// Minimal delete callback that only frees the row and reports success; the fixture enters it for
// classes 1 to 3.
int ok_loe(std::int64_t& n) {
  ELEMFREI(n);
  return 0;
}

class Objects : public DrawdbTest {
 protected:
  void SetUp() override {
    DrawdbTest::SetUp();
    for (int c : {1, 2, 3}) kdb::klasse_eintragen(c, {nullptr, nullptr, ok_loe});
  }
};

TEST_F(Objects, FirstFreeNumbers) {
  std::int64_t n = 0;
  EXPECT_EQ(OBJBEG(n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(GETACTOBJ(), 1);
  n = 0;
  EXPECT_EQ(GRPBEG(n), 0);
  EXPECT_EQ(n, 1001);
  const std::int64_t e = element(20, {{13, 1001}, {12, 1}});
  element(20, {{12, 2}});
  n = 0;
  GRPBEG(n);
  // Group 1001 is now held by e, so the next free one is 1002; objects 1 and 2 are both in use,
  // which makes 3 the answer below.
  EXPECT_EQ(n, 1002);
  n = 0;
  OBJBEG(n);
  EXPECT_EQ(n, 3);
  ELEMFREI(e);  // numbers of deleted elements are free again
  n = 0;
  GRPBEG(n);
  EXPECT_EQ(n, 1001);
  n = 0;
  OBJBEG(n);
  EXPECT_EQ(n, 1);
  OBJEND();
  GRPEND();
  EXPECT_EQ(GETACTOBJ(), 0);
  EXPECT_EQ(GETACTGRP(), 0);
}

TEST_F(Objects, NegativeNumbers) {
  std::int64_t g = -5, o = -5;
  COBJECT.objekt = 8;
  EXPECT_EQ(GRPBEG(g), 0);
  EXPECT_EQ(GETACTGRP(), -5);
  // A negative group number is taken as it stands, but a negative object number is refused and the
  // current object stays 8.
  EXPECT_EQ(OBJBEG(o), 1);
  EXPECT_EQ(GETACTOBJ(), 8);
}

TEST_F(Objects, InitialisationKeepsWordFive) {
  // Distinct nonzero values let the checks tell a cleared word from one left alone.
  COBJECT = {1, 2, 99, 4, 5};
  OBJINI();
  EXPECT_EQ(COBJECT.objekt, 0);
  EXPECT_EQ(COBJECT.gruppe, 0);
  EXPECT_EQ(COBJECT.kennung, 0);
  EXPECT_EQ(COBJECT.modulgruppe, 0);
  EXPECT_EQ(COBJECT.modulgruppe2, 5);
}

TEST_F(Objects, SettingNumbersOfRowsOutsideTheCountIsRefused) {
  const std::int64_t e = element(20, {});
  EXPECT_EQ(OBJNR_SETZEN(e, 7), 0);
  EXPECT_EQ(GRPNR_SETZEN(e, 1005), 0);
  EXPECT_EQ(E_FELD.I(e, 12), 7);
  EXPECT_EQ(E_FELD.I(e, 13), 1005);
  // e is the only row, so e + 1 lies past the count and 0 lies before the first row.
  EXPECT_EQ(OBJNR_SETZEN(e + 1, 7), 1);
  EXPECT_EQ(GRPNR_SETZEN(0, 7), 1);
}

TEST_F(Objects, GroupZeroSelectsTheElementsWithoutGroup) {
  const std::int64_t a = element(20, {});
  const std::int64_t b = element(20, {{13, 5}});
  const std::int64_t c = element(-20, {});
  EXPECT_EQ(GRPMARK(1, 0), 0);
  EXPECT_TRUE(kdb::markiert(a) && kdb::selektiert(a));
  EXPECT_FALSE(kdb::markiert(b));
  // c has no group either, but its negative type keeps it out of the marking.
  EXPECT_EQ(E_FELD.I(c, 3), 0);
  GRPMARK(2, 0);
  EXPECT_FALSE(kdb::selektiert(a));
  EXPECT_EQ(GRPLOE(0), 0);
  // A deleted row stays in place with type 0, so the row numbers of the others remain valid.
  EXPECT_EQ(E_FELD.typ(a), 0);
  EXPECT_EQ(E_FELD.typ(b), 20);
}

TEST_F(Objects, ObjectRangesAndRefusals) {
  const std::int64_t a = element(20, {{13, 7}, {12, 3}});
  const std::int64_t b = element(20, {{13, 7}, {12, 5}});
  const std::int64_t c = element(20, {{13, 8}, {12, 4}});
  // A range must start at 1 or above and must not run backwards; 5 to 3 and 0 to 3 are refused
  // before anything is marked.
  EXPECT_EQ(OBJMARKVONBIS(7, 5, 3), 1);
  EXPECT_EQ(OBJMARKVONBIS(7, 0, 3), 1);
  EXPECT_FALSE(kdb::markiert(a));
  EXPECT_EQ(OBJMARK(1, 7, 0), 1);
  // Objects 3 to 4 of group 7 include a with object 3 and end before b with object 5. The mark
  // comes without a selection.
  EXPECT_EQ(OBJMARKVONBIS(7, 3, 4), 0);
  EXPECT_TRUE(kdb::markiert(a));
  EXPECT_FALSE(kdb::markiert(b));
  EXPECT_FALSE(kdb::selektiert(a));
  ELEM_ALLE_ENTMARKIEREN();
  EXPECT_EQ(OBJLOE(7, 0), 1);
  EXPECT_EQ(OBJLOEVONBIS(7, 4, 3), 1);
  EXPECT_EQ(OBJLOEVONBIS(7, 4, 9), 0);
  EXPECT_EQ(E_FELD.typ(b), 0);
  EXPECT_EQ(E_FELD.typ(a), 20);
  EXPECT_EQ(OBJLOE(8, 4), 0);
  EXPECT_EQ(E_FELD.typ(c), 0);
}

TEST_F(Objects, ListsInRowOrderWithOverflow) {
  element(20, {{13, 9}, {12, 4}});
  element(20, {{13, 2}});
  element(20, {{13, 9}});
  element(20, {{13, 9}, {12, 4}});
  std::int64_t L[5] = {};
  // n goes in as the capacity of the list and comes out as the number of hits, so it has to be set
  // again before each call.
  std::int64_t n = 5;
  EXPECT_EQ(GRPFIND(9, L, n), 0);
  EXPECT_EQ(n, 3);
  // GRPFIND lists object numbers, with repeats and with 0 for row 3, which has no object;
  // GRPFINDELEM lists the row numbers instead.
  EXPECT_EQ(std::vector<std::int64_t>(L, L + 3), (std::vector<std::int64_t>{4, 0, 4}));
  n = 5;
  GRPFINDELEM(9, L, n);
  EXPECT_EQ(std::vector<std::int64_t>(L, L + 3), (std::vector<std::int64_t>{1, 3, 4}));
  n = 2;
  std::int64_t small[2] = {};
  GRPFINDELEM(9, small, n);
  // With room for two, n still reports all three hits while the list holds rows 1 and 3. A caller
  // must compare n with its capacity before reading the list.
  EXPECT_EQ(n, 3);
  EXPECT_EQ(small[1], 3);
  n = 5;
  OBJFIND(9, 4, L, n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(L[1], 4);
  n = 0;
  EXPECT_EQ(GRPFIND(9, L, n), 1);
  n = 3;
  EXPECT_EQ(OBJFIND(9, 0, L, n), 1);
  kdb::felder_leeren();
  n = 3;
  // An empty field is no error: the call succeeds with zero hits.
  EXPECT_EQ(GRPFIND(9, L, n), 0);
  EXPECT_EQ(n, 0);
}

// Scripted answers for the commands.
std::int64_t g_choice = 1;
// Rows handed out by the pick prompt, front first; an empty list acts as a cancelled pick.
std::vector<std::int64_t> g_picks;
std::vector<std::string> g_prompts;

// Installs a menu that answers with g_choice, where 0 cancels, and a pick prompt fed from g_picks.
// Both record their prompts. This state is global and outlives a test, so a test has to set what
// it depends on.
void install_prompts() {
  kdb::svc.bswahld = [](std::string_view title, const std::vector<std::string>& ch,
                        std::int64_t& index) {
    g_prompts.emplace_back(title);
    for (const auto& c : ch) g_prompts.push_back(c);
    if (g_choice == 0) return 1;
    index = g_choice;
    return 0;
  };
  kdb::svc.bspick = [](std::string_view prompt, std::int64_t& row, std::int64_t& type) {
    g_prompts.emplace_back(prompt);
    if (g_picks.empty()) return 1;
    row = g_picks.front();
    g_picks.erase(g_picks.begin());
    type = E_FELD.typ(row);
    return 0;
  };
}

TEST_F(Objects, CreatingAnObjectFromSelectedElements) {
  install_prompts();
  g_prompts.clear();
  g_choice = 2;
  const std::int64_t a = element(20, {{3, 1}});
  const std::int64_t hidden = element(20, {{3, 1}, {6, -2}});
  const std::int64_t owned = element(20, {{3, 1}, {12, 3}});
  const std::int64_t grouped = element(20, {{3, 1}, {13, 5}});
  const std::int64_t unselected = element(20, {});
  EXPECT_EQ(OBJEKT_ERZEUGEN(), 0);
  // Only a qualifies: the others have a negative layer, an object, a group or no selection. It
  // gets 1, the first free number, as only object 3 is in use.
  EXPECT_EQ(E_FELD.I(a, 12), 1);
  EXPECT_EQ(E_FELD.I(hidden, 12), 0);
  EXPECT_EQ(E_FELD.I(owned, 12), 3);
  EXPECT_EQ(E_FELD.I(grouped, 12), 0);
  EXPECT_EQ(E_FELD.I(unselected, 12), 0);
  EXPECT_EQ(log.messages, (std::vector<std::string>{"Objekt erzeugt"}));
  EXPECT_EQ(g_prompts, (std::vector<std::string>{"Objekt erzeugen", "einzeln", "selektierte"}));
  EXPECT_EQ(COBJECT.objekt, 0);
}

TEST_F(Objects, CreatingAnObjectOnePickAtATime) {
  install_prompts();
  g_choice = 1;
  const std::int64_t a = element(20, {});
  const std::int64_t grouped = element(20, {{13, 5}});
  // a joins the new object and grouped is turned down with a message because of its group 5. The
  // third pick finds the list empty, which ends the command but keeps the object.
  g_picks = {a, grouped};
  EXPECT_EQ(OBJEKT_ERZEUGEN(), 0);
  EXPECT_EQ(E_FELD.I(a, 12), 1);
  EXPECT_EQ(E_FELD.I(grouped, 12), 0);
  EXPECT_EQ(log.messages, (std::vector<std::string>{kbase::L1("Element gehört schon zu einem Objekt"),
                                                     "Objekt erzeugt"}));
  log.messages.clear();
  g_choice = 0;  // cancelled
  EXPECT_EQ(OBJEKT_ERZEUGEN(), 0);
  EXPECT_TRUE(log.messages.empty());
  kdb::svc.check = [](std::int64_t) { return 1; };
  COBJECT.objekt = 5;
  EXPECT_EQ(OBJEKT_ERZEUGEN(), 1);
  // A refused check also resets the current object, from 5 to 0.
  EXPECT_EQ(COBJECT.objekt, 0);
}

TEST_F(Objects, DissolvingAllObjectsKeepsTheFixedModuleGroups) {
  install_prompts();
  g_choice = 2;
  const std::int64_t module = element(20, {{13, 121}, {12, 7}});
  const std::int64_t autog = element(20, {{13, 1005}, {12, 2}});
  const std::int64_t loose = element(20, {{12, 4}});
  EXPECT_EQ(OBJLOESEN(), 0);
  // The row in group 121 keeps both numbers, while the one in group 1005 loses its group along
  // with its object.
  EXPECT_EQ(E_FELD.I(module, 12), 7);
  EXPECT_EQ(E_FELD.I(module, 13), 121);
  EXPECT_EQ(E_FELD.I(autog, 12), 0);
  EXPECT_EQ(E_FELD.I(autog, 13), 0);
  EXPECT_EQ(E_FELD.I(loose, 12), 0);
  EXPECT_EQ(log.messages, (std::vector<std::string>{kbase::L1("Objekt aufgelöst")}));
  log.messages.clear();
  EXPECT_EQ(OBJLOESEN(), 0);
  // Only the row in group 121 still has an object, and it does not count as something to dissolve.
  EXPECT_EQ(log.messages, (std::vector<std::string>{kbase::L1("nichts aufgelöst")}));
}

TEST_F(Objects, DissolvingOneObjectByPick) {
  install_prompts();
  g_choice = 1;
  const std::int64_t a = element(20, {{13, 0}, {12, 4}});
  const std::int64_t b = element(20, {{13, 0}, {12, 4}});
  const std::int64_t other = element(20, {{13, 6}, {12, 4}});
  const std::int64_t none = element(20, {});
  // The first pick has no object and only yields a message; the second dissolves object 4 for both
  // a and b.
  g_picks = {none, a};
  EXPECT_EQ(OBJLOESEN(), 0);
  EXPECT_EQ(E_FELD.I(a, 12), 0);
  EXPECT_EQ(E_FELD.I(b, 12), 0);
  // An object number counts only within its group: this row also has object 4, but in group 6.
  EXPECT_EQ(E_FELD.I(other, 12), 4);
  EXPECT_EQ(log.messages, (std::vector<std::string>{kbase::L1("Element gehört zu keinem Objekt"),
                                                     kbase::L1("Objekt aufgelöst")}));
}

}  // namespace

// The first free numbers against a scan of the live rows, over a run of
// element writes, deletions, renumberings, a count cut back past the rows
// and a cleared field, as commands and plan readers make them.
TEST_F(Objects, FirstFreeNumbersFollowEveryChangeOfTheField) {
  // Reference answer by brute force: tries k from start upwards until no row with a positive type
  // holds it in the column. With 1, 2 and 4 in use it returns 3.
  auto scan = [](int col, std::int64_t start) {
    std::int64_t k = start;
    for (bool belegt = true; belegt; ++k) {
      belegt = false;
      for (std::int64_t i = 1; i <= E_FELD.anzahl && !belegt; ++i)
        belegt = E_FELD.typ(i) > 0 && E_FELD.I(i, col) == k;
      if (!belegt) return k;
    }
    return k;
  };
  std::vector<std::int64_t> rows;
  std::uint32_t z = 12345;
  // Linear congruential generator with a fixed seed, so a failing step can be repeated. The shift
  // drops the lowest bits, which have short periods in such a generator.
  auto zufall = [&](std::uint32_t n) {
    z = z * 1103515245u + 12345u;
    return (z >> 8) % n;
  };
  for (int schritt = 0; schritt < 600; ++schritt) {
    // Of 20 outcomes, 0 to 8 create, 9 to 12 delete, 13 to 15 renumber, 16 to 18 cut the count and
    // 19 clears. With no rows left every outcome creates, so the branches that pick a row never
    // draw from an empty list.
    const std::uint32_t art = zufall(20);
    if (art < 9 || rows.empty()) {  // a new object's element, or one with a number of its own
      std::int64_t o = 0, g = 0;
      OBJBEG(o);
      GRPBEG(g);
      // Replaces the free numbers with ones from 1 to 40 and 1001 to 1020, which can leave gaps
      // and duplicates.
      if (art == 1) o = 1 + zufall(40), g = 1001 + zufall(20);
      rows.push_back(element(20, {{12, o}, {13, g}}));
      OBJEND();
      GRPEND();
    } else if (art < 13) {  // deleted
      const std::size_t k = zufall(std::uint32_t(rows.size()));
      ELEMFREI(rows[k]);
      rows.erase(rows.begin() + std::ptrdiff_t(k));
    } else if (art < 16) {  // renumbered
      const std::int64_t r = rows[zufall(std::uint32_t(rows.size()))];
      OBJNR_SETZEN(r, 1 + zufall(40));
      GRPNR_SETZEN(r, 1001 + zufall(20));
    } else if (art < 19) {  // the count cut back past the last rows
      const std::int64_t neu = E_FELD.anzahl / 2;
      // No deletion runs for the rows cut off, so their numbers must become free through the count
      // alone.
      E_FELD.anzahl = neu;
      std::erase_if(rows, [&](std::int64_t r) { return r > neu; });
    } else {
      kdb::felder_leeren();
      rows.clear();
    }
    std::int64_t o = 0, g = 0;
    OBJBEG(o);
    GRPBEG(g);
    OBJEND();
    GRPEND();
    ASSERT_EQ(o, scan(12, 1)) << "step " << schritt;
    ASSERT_EQ(g, scan(13, 1001)) << "step " << schritt;
  }
}
