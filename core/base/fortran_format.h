// Formatted output and input with Fortran edit descriptors, laid out exactly
// as the gfortran run time does it.
//
// Writing:   kbase::fwrite("(I6,F10.3,1X,A)", {n, x, name})
//            -> the records, joined by '\n' ('/' and format reversion start
//               new records).
//            kbase::list_write({n, x, name}) -> one list-directed record.
//            kbase::fwrite_into(text80, "(A,T71,F10.3)", {...}) -> into a
//               fixed-length text; unit_format.h writes to units.
// Reading:   kbase::fread("(I5,F10.2)", record, {n, x})
//            kbase::list_read(source, {a, b, c})
//            status 0 read, 1 bad value or bad format (message in *msg),
//            -1 end of the input before every item was read.
//
// Descriptors: Iw Iw.m, Fw.d, Ew.d Ew.dEe, Dw.d, ESw.d, ENw.d, Gw.d Gw.dEe,
// Lw, A Aw, nX, Tn TLn TRn, '/', ':', kP, SP SS S, BN BZ, quoted literals
// ('..' or ".." with doubled quotes), nH.. Hollerith, repeat counts and
// parenthesised groups with reversion to the last top-level group.
// Differences from gfortran: in formatted input a comma ends a numeric field
// also for reads from a text in memory (gfortran does that only for files,
// and the records we read come from files); texts are 8-bit bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kbase {

// A malformed format or a value that the descriptor cannot take (an F for a
// text, say): a fault of the calling code.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One value to write. Integers of up to 4 bytes are written as Fortran
// default integers, wider ones as 8-byte integers (this matters for the
// list-directed widths); float and double likewise as real(4) and real(8).
class FItem {
 public:
  enum class Kind { Int4, Int8, Real4, Real8, Text, Logical };

  template <typename T, typename = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                                    !std::is_same_v<T, char>>>
  FItem(T v) : kind_(sizeof(T) <= 4 ? Kind::Int4 : Kind::Int8), i_(static_cast<std::int64_t>(v)) {}
  FItem(float v) : kind_(Kind::Real4), r_(v) {}
  FItem(double v) : kind_(Kind::Real8), r_(v) {}
  FItem(bool v) : kind_(Kind::Logical), b_(v) {}
  FItem(const char* s) : kind_(Kind::Text), s_(s) {}
  FItem(std::string_view s) : kind_(Kind::Text), s_(s) {}
  FItem(const std::string& s) : kind_(Kind::Text), s_(s) {}

  Kind kind() const { return kind_; }
  std::int64_t int_value() const { return i_; }
  double real_value() const { return r_; }
  bool logical_value() const { return b_; }
  std::string_view text() const { return s_; }
  bool is_integer() const { return kind_ == Kind::Int4 || kind_ == Kind::Int8; }
  bool is_real() const { return kind_ == Kind::Real4 || kind_ == Kind::Real8; }

 private:
  Kind kind_;
  std::int64_t i_ = 0;
  double r_ = 0.0;
  bool b_ = false;
  std::string s_;
};

// One variable to read into. A text's length is the size of the string when
// the read starts (a fixed-length text); an empty string takes the value at
// its full length.
class FRef {
 public:
  enum class Kind { Int4, Int8, LongLong, Real4, Real8, Text, Logical };
  FRef(std::int32_t& v) : kind_(Kind::Int4), p_(&v) {}
  FRef(std::int64_t& v) : kind_(Kind::Int8), p_(&v) {}
  template <typename T, typename = std::enable_if_t<std::is_same_v<T, long long> &&
                                                    !std::is_same_v<long long, std::int64_t>>>
  FRef(T& v) : kind_(Kind::LongLong), p_(&v) {}
  FRef(float& v) : kind_(Kind::Real4), p_(&v) {}
  FRef(double& v) : kind_(Kind::Real8), p_(&v) {}
  FRef(bool& v) : kind_(Kind::Logical), p_(&v) {}
  FRef(std::string& v) : kind_(Kind::Text), p_(&v) {}

  Kind kind() const { return kind_; }
  bool is_integer() const { return kind_ == Kind::Int4 || kind_ == Kind::Int8 || kind_ == Kind::LongLong; }
  bool is_real() const { return kind_ == Kind::Real4 || kind_ == Kind::Real8; }
  // Stores a value; an integer that does not fit a 4-byte variable fails.
  bool set_int(std::int64_t v) const;
  void set_real(double v) const;
  void set_logical(bool v) const { *static_cast<bool*>(p_) = v; }
  std::string& text() const { return *static_cast<std::string*>(p_); }

 private:
  Kind kind_;
  void* p_;
};

// Where a read takes its records from.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // The next record without its line end; false at the end of the input.
  virtual bool next(std::string& record) = 0;
};

// Records held in memory (one text, or several records).
class LineSource : public RecordSource {
 public:
  explicit LineSource(std::vector<std::string> records) : records_(std::move(records)) {}
  bool next(std::string& record) override;
  // Records handed out so far.
  std::size_t used() const { return next_; }

 private:
  std::vector<std::string> records_;
  std::size_t next_ = 0;
};

// Records read line by line from a stream; a trailing CR (lines written on
// Windows) is dropped.
class StreamSource : public RecordSource {
 public:
  explicit StreamSource(std::istream& in) : in_(in) {}
  bool next(std::string& record) override;

 private:
  std::istream& in_;
};

// ---- writing ----

// The records that the format writes for the items. Throws FormatError.
std::vector<std::string> fwrite_records(std::string_view format, const std::vector<FItem>& items);
// Where a data edit put an item: its record and first column (both from 0),
// the width of its field, and the item (from 0); for an F edit without a
// scale factor its decimals (the field then holds the item rounded to them,
// or asterisks), -1 for any other edit.
struct FieldPlace {
  std::size_t record, column, width, item;
  int decimals;
};
// The same, with the place of every item written, in the order written.
std::vector<std::string> fwrite_records(std::string_view format, const std::vector<FItem>& items,
                                        std::vector<FieldPlace>& places);
// The records joined with '\n'.
std::string fwrite(std::string_view format, const std::vector<FItem>& items);
// As fwrite_records, for a format that comes from outside the program: 0 and
// the records, or 1 with the reason in *msg.
int fwrite_status(std::string_view format, const std::vector<FItem>& items, std::vector<std::string>& records,
                  std::string* msg = nullptr);
// Writes one record into a fixed-length text (an internal write into a
// CHARACTER variable): the text is blank-padded to its size. 1, and the text
// unchanged, when the format is bad, writes more than one record or more
// characters than the text holds.
int fwrite_into(std::string& text, std::string_view format, const std::vector<FItem>& items,
                std::string* msg = nullptr);
// One list-directed record (starts with a blank; no line wrapping).
std::string list_write(const std::vector<FItem>& items);

// ---- reading ----

// Reads the items with the format, starting at the next record of the source.
int fread(std::string_view format, RecordSource& source, const std::vector<FRef>& items,
          std::string* msg = nullptr);
// The same on one record.
int fread(std::string_view format, std::string_view record, const std::vector<FRef>& items,
          std::string* msg = nullptr);
// List-directed read: values separated by blanks or commas, over as many
// records as needed; '/' ends the read, a null value leaves its item as it was.
int list_read(RecordSource& source, const std::vector<FRef>& items, std::string* msg = nullptr);
int list_read(std::string_view record, const std::vector<FRef>& items, std::string* msg = nullptr);

namespace detail {
// Edits of single values, as the descriptors do them (exposed for the other
// base routines that format one number).
std::string edit_integer(std::int64_t v, int w, int m, bool plus);     // Iw.m (m < 0: none)
std::string edit_fixed(double v, int w, int d, int scale, bool plus);  // Fw.d
}  // namespace detail

}  // namespace kbase
