// Protocol, error messages and trace of the solver.
//
// Every solver routine with a status result follows one protocol: with the
// trace flag on it first announces its entry tag through SHWSUB; on a failure
// it writes its own messages and then its error tag ("<ROOT> INPUT") to the
// protocol and returns 1, so that the protocol of a failed run ends with the
// reverse call chain.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Console line "shwsub : " and the first `length` characters of the tag.
// Result 0.
int SHWSUB(std::string_view tag, int length);
inline int SHWSUB(std::string_view tag) { return SHWSUB(tag, static_cast<int>(tag.size())); }

// Writes the numbered message (1-8, others as 1) with the value to the
// protocol. A storage message (1-5, value the words missing) notes the
// words needed (`detail::storage_short`) and, outside the run driver, names
// them after its lines (`detail::storage_hint`). Result always 1.
int ERROR(std::int64_t value, int number);

// Positions a formatted sequential unit at its end so that the next line is
// appended; console " ende gefunden". Result 0.
int FILEND(int unit);

namespace detail {

// A free-form line: one leading blank, then the items without separator.
class FreeLine {
 public:
  FreeLine() : s_(" ") {}
  explicit FreeLine(std::string_view text) : s_(" ") { s_.append(text); }
  FreeLine& operator<<(std::string_view t) { s_.append(t); return *this; }
  FreeLine& operator<<(const char* t) { s_.append(t); return *this; }
  FreeLine& operator<<(const std::string& t) { s_.append(t); return *this; }
  FreeLine& operator<<(int v) { return num(v); }
  FreeLine& operator<<(long v) { return num(v); }
  FreeLine& operator<<(long long v) { return num(v); }
  FreeLine& operator<<(double v);
  const std::string& str() const { return s_; }

 private:
  FreeLine& num(long long v) { s_.append(std::to_string(v)); return *this; }
  std::string s_;
};

// Writes a line to the protocol unit / listing / console as it stands.
int prot_raw(std::string_view line);
int list_raw(std::string_view line);
int con_raw(std::string_view line);
// Free-form: a leading blank in front of the text.
inline int prot(std::string_view text) { return prot_raw(FreeLine(text).str()); }
inline int prot(const FreeLine& l) { return prot_raw(l.str()); }
inline int con(std::string_view text) { return con_raw(FreeLine(text).str()); }
inline int con(const FreeLine& l) { return con_raw(l.str()); }

// Entry of a routine: SHWSUB with the entry tag when the trace flag is on.
void trace(std::string_view entry_tag);
// Failure of a routine: its error tag to the protocol; result 1.
int fail(std::string_view error_tag);

// A stage `by` words short of the work vector: the words it would need
// (the vector the run has, or mtot outside a run, plus the shortage), noted
// in `work.need` (the largest since it was cleared). Result those words.
std::int64_t storage_short(std::int64_t by);
// The line that names them: " Arbeitsvektor in <settings file>: <words it
// gives> Worte[ (allokiert n)], benötigt mindestens <need> Worte" (outside
// a run "sulmtap.def" and mtot).
std::string storage_hint(std::int64_t need);

}  // namespace detail
