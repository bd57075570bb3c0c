// The faults of giving a new file the rights of the file it belongs to (a
// project file 0660 shared through an ACL) that leave it with less than
// that file, and what it then has: the group not given, no group's rights
// (its ACL's entry of the group emptied, the mask and the colleague's entry
// kept); the ACL not given, the owner's alone.
#pragma once
#include <gtest/gtest.h>

#include <sys/types.h>

#include "core/base/savefile.h"
#include "tests/acl.h"

namespace testhilfe {

struct Rechtefehler {
  const char* name;
  void (*fehler)(int);
  mode_t modus;  // the new file's
  bool mit_acl;  // the file's ACL given
};
inline const Rechtefehler kRechtefehler[] = {
    {"gruppe", &kbase::detail::inject_chown_fault, 0660, true},
    {"acl", &kbase::detail::inject_acl_fault, 0600, false},
};

// The rights r of a file made under the fault f beside a file of the
// rights soll.
inline void rechte_bei_fehler(const Rechtefehler& f, const Rechte& r, const Rechte& soll) {
  EXPECT_EQ(r.modus, f.modus);
  EXPECT_EQ(r.acl.empty(), !f.mit_acl);
  if (f.mit_acl) {
    EXPECT_NE(r.acl, soll.acl);  // its entry of the group gives it nothing
  }
}

}  // namespace testhilfe
