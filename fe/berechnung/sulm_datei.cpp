#include "fe/berechnung/sulm_datei.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <bit>
#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <system_error>
#include <vector>

#include "core/base/fixtext.h"
#include "core/base/lebytes.h"
#include "core/base/unit_format.h"
#include "core/base/units.h"
#include "core/base/winpath.h"
#include "core/system/errorfile.h"
#include "dialogue/meldezeile.h"
#include "fe/modell/dateinamen.h"
#include "solver/libs/freeformat_engine.h"

FE_ARBEITSDATEIEN_t FE_ARBEITSDATEIEN;

namespace {

using I8 = std::int64_t;
using A = FE_ARBEITSDATEIEN_t;

int zeile(int e, std::string_view text) { return kbase::unit_write_line(e, text) == 0 ? 0 : 1; }

int zeilen(int e, std::initializer_list<std::string_view> texte) {
  for (const auto t : texte)
    if (zeile(e, t) != 0) return 1;
  return 0;
}

const std::string& strich() {
  static const std::string s = " ;" + std::string(53, '-');
  return s;
}

// " ;", the dash line, the group's title, the dash line, " ;".
int banner(int e, std::string_view titel) { return zeilen(e, {" ;", strich(), titel, strich(), " ;"}); }

std::string text_l1(std::string_view utf8) { return kbase::L1(utf8); }

// The shortest text of a number that reads back as it (single precision
// for a float value); empty when there is none (not finite). A real whose
// shortest form is longer than a token is written with as many digits as a
// token holds.
std::string zahl_text(const kbase::FItem& w) {
  char puffer[64];
  if (w.is_integer()) {
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, w.int_value());
    return std::string(puffer, r.ptr);
  }
  const double v = w.real_value();
  if (!std::isfinite(v)) return {};
  const auto r = w.kind() == kbase::FItem::Kind::Real4
                     ? std::to_chars(puffer, puffer + sizeof puffer, static_cast<float>(v))
                     : std::to_chars(puffer, puffer + sizeof puffer, v);
  if (static_cast<std::size_t>(r.ptr - puffer) <= kfe::slm::kTokenMax) return std::string(puffer, r.ptr);
  for (int stellen = 16; stellen >= 0; --stellen) {
    const int n = std::snprintf(puffer, sizeof puffer, "%.*E", stellen, v);
    if (n > 0 && static_cast<std::size_t>(n) <= kfe::slm::kTokenMax) return std::string(puffer, static_cast<std::size_t>(n));
  }
  return {};
}

// A value as a message shows it.
std::string wert_text(const kbase::FItem& w) {
  if (w.is_real() && !std::isfinite(w.real_value())) return std::isnan(w.real_value()) ? "NaN" : w.real_value() < 0 ? "-Inf" : "Inf";
  return zahl_text(w);
}

// What ends a token for the solver's reader.
bool trenner(char c) { return c == ' ' || c == ';' || c == ':'; }

// The field's text, as the layout wrote it, reads back as a number: for
// `wertfolge` set off from the text beside it (a field right behind it sets
// itself off), one token, a number of its kind (a real's in *wert); for
// `spalten` anything but asterisks.
bool feld_gehalten(const std::string& z, const kbase::FieldPlace& f, const kbase::FItem& w, kfe::slm::Leser leser,
                   std::size_t naechstes_feld, double* wert = nullptr) {
  std::string_view t(z.data() + f.column, f.width);
  if (leser == kfe::slm::Leser::spalten) return t.find('*') == std::string_view::npos;
  const std::size_t ende = f.column + f.width;
  if (t.empty() || (t.front() != ' ' && f.column > 0 && !trenner(z[f.column - 1])) ||
      (t.back() != ' ' && ende < z.size() && ende != naechstes_feld && !trenner(z[ende])))
    return false;
  const std::size_t a = t.find_first_not_of(' ');
  if (a == std::string_view::npos) return false;
  t = t.substr(a, t.find_last_not_of(' ') + 1 - a);
  if (t.size() > kfe::slm::kTokenMax) return false;
  if (w.is_integer()) {
    std::int64_t i = 0;
    return detail::ffread::to_integer(t, i);
  }
  double d = 0.0;
  if (!detail::ffread::to_real(t, d)) return false;
  if (wert) *wert = d;
  return true;
}

// Blank-separated values, each line beginning with a blank and ending
// before column 100 (the readers look at the first 132 columns), further
// lines as needed; reals in the shortest form that reads back unchanged
// (single precision for float values).
int werte_zeile(int e, const std::vector<kbase::FItem>& werte) {
  constexpr std::size_t kBreite = 100;
  std::string zeile_text;
  for (const auto& w : werte) {
    char puffer[64];
    std::string_view t;
    std::to_chars_result r{};
    switch (w.kind()) {
      case kbase::FItem::Kind::Real4:
        r = std::to_chars(puffer, puffer + sizeof puffer, static_cast<float>(w.real_value()));
        t = std::string_view(puffer, static_cast<std::size_t>(r.ptr - puffer));
        break;
      case kbase::FItem::Kind::Real8:
        r = std::to_chars(puffer, puffer + sizeof puffer, w.real_value());
        t = std::string_view(puffer, static_cast<std::size_t>(r.ptr - puffer));
        break;
      case kbase::FItem::Kind::Text:
        t = w.text();
        break;
      default:
        r = std::to_chars(puffer, puffer + sizeof puffer, w.int_value());
        t = std::string_view(puffer, static_cast<std::size_t>(r.ptr - puffer));
        break;
    }
    if (!zeile_text.empty() && zeile_text.size() + 1 + t.size() > kBreite) {
      if (zeile(e, zeile_text) != 0) return 1;
      zeile_text.clear();
    }
    zeile_text += ' ';
    zeile_text += t;
  }
  return zeile(e, zeile_text);
}

int oeffnen_sequentiell(int e, const std::string& datei) {
  kbase::unit_options o;
  o.access = kbase::unit_access::sequential;
  o.status = kbase::unit_status::replace;
  o.whole = true;
  return kbase::unit_open(e, datei, o);
}

int oeffnen_direkt(int e, const std::string& datei, std::size_t laenge) {
  kbase::unit_options o;
  o.access = kbase::unit_access::direct;
  o.status = kbase::unit_status::replace;
  o.record_length = laenge;
  return kbase::unit_open(e, datei, o);
}

constexpr int kTextEinheiten[] = {A::einheit_eingabe, A::einheit_begleit, A::einheit_str};
constexpr int kArbeitsEinheiten[] = {A::einheit_lasten, A::einheit_elementlasten, A::einheit_federn};

// The name of the base name's file with the extension, as the program names
// files (the unit table makes the system's name of it); "" when it does not
// fit.
std::string mit_endung(std::string_view basis, std::string_view endung) {
  char puffer[1024];
  const I8 grenze = sizeof puffer;
  TEXTUM(basis, puffer, grenze, endung, grenze);
  return std::string(kbase::trim_right(std::string_view(puffer, sizeof puffer)));
}

}  // namespace

namespace kfe {

// ---------------------------------------------------------------- the six files

SulmDateien::~SulmDateien() {
  if (offen_) verwerfen();
}

int SulmDateien::oeffnen(std::string_view basis, std::string_view endung, bool begleit) {
  if (offen_) verwerfen();
  slm_ = mit_endung(basis, endung);
  slmz_ = begleit ? mit_endung(basis, "slmz") : std::string();
  str_ = mit_endung(basis, "str");
  offen_ = true;
  grund_ = 0;
  fehlerdatei_.clear();
  // The scratch files of this run in a folder of their own: two runs never
  // share them, and nothing is left behind in a shared folder.
  const char* tmp = std::getenv("TMPDIR");
  std::string muster = std::string(tmp && *tmp ? tmp : "/tmp") + "/winkalmo-sulm-XXXXXX";
  std::vector<char> puffer(muster.begin(), muster.end());
  puffer.push_back('\0');
  if (::mkdtemp(puffer.data()) == nullptr) {
    GKSERR("Arbeitsordner kann nicht angelegt werden: " + muster);
    verwerfen();
    return 1;
  }
  ordner_ = puffer.data();
  const std::string pfade[] = {slm_, slmz_, str_};
  for (int k = 0; k < 3; ++k) {
    if (k == 1 && !begleit) continue;
    if (pfade[k].empty() || oeffnen_sequentiell(kTextEinheiten[k], pfade[k]) != 0) {
      fehler(pfade[k].empty() ? 0 : errno, pfade[k]);
      GKSERR(pfade[k].empty() ? std::string("Dateiname zu lang")
                             : kbase::L1("Datei kann nicht geöffnet werden: ") + pfade[k]);
      verwerfen();
      return 1;
    }
  }
  const char* namen[] = {A::lasten, A::elementlasten, A::federn};
  const std::size_t laengen[] = {A::satzlaenge, A::satzlaenge_elementlast, A::satzlaenge_feder};
  for (int k = 0; k < 3; ++k) {
    // The folder is the system's: its files go to the unit table by the
    // program's name.
    const std::string pfad = kbase::windows_path(ordner_ + "/" + namen[k]);
    if (oeffnen_direkt(kArbeitsEinheiten[k], pfad, laengen[k]) != 0) {
      GKSERR(kbase::L1("Datei kann nicht geöffnet werden: ") + pfad);
      verwerfen();
      return 1;
    }
  }
  return 0;
}

int SulmDateien::abschliessen() {
  if (!offen_) return 1;
  // First every text file written out, then all three put in place: a
  // failure in any of them keeps the old input whole.
  for (int k = 0; k < 3; ++k)
    if (kbase::unit_connected(kTextEinheiten[k]) && kbase::unit_flush(kTextEinheiten[k]) != 0) {
      fehler(errno, name(k));
      verwerfen();
      return 1;
    }
  bool misslungen = false;
  for (int k = 0; k < 3; ++k) {
    if (kbase::unit_connected(kTextEinheiten[k]) && kbase::unit_close(kTextEinheiten[k]) != 0 && !misslungen) {
      misslungen = true;
      fehler(errno, name(k));
    }
  }
  if (misslungen) {
    verwerfen();
    return 1;
  }
  for (const int e : kArbeitsEinheiten) kbase::unit_close(e, true);
  std::error_code ec;
  if (!ordner_.empty()) std::filesystem::remove_all(ordner_, ec);
  ordner_.clear();
  offen_ = false;
  return 0;
}

int SulmDateien::grund() {
  // A writer that stopped at a failed line: the unit kept its reason.
  for (int k = 0; k < 3; ++k)
    if (grund_ == 0 && kbase::unit_connected(kTextEinheiten[k]) && kbase::unit_flush(kTextEinheiten[k]) != 0)
      fehler(errno, name(k));
  return grund_;
}

const std::string& SulmDateien::name(int k) const { return k == 0 ? slm_ : k == 1 ? slmz_ : str_; }

std::string SulmDateien::fehlerdatei() const { return fehlerdatei_; }

void SulmDateien::fehler(int grund, const std::string& datei) {
  if (grund_ != 0) return;
  grund_ = grund;
  fehlerdatei_ = datei;
}

void SulmDateien::verwerfen() {
  for (const int e : kTextEinheiten)
    if (kbase::unit_connected(e)) kbase::unit_close(e, true);
  for (const int e : kArbeitsEinheiten)
    if (kbase::unit_connected(e)) kbase::unit_close(e, true);
  std::error_code ec;
  if (!ordner_.empty()) std::filesystem::remove_all(ordner_, ec);
  ordner_.clear();
  offen_ = false;
}

// ------------------------------------------------------------- scratch records

int knotenlast_schreiben(I8 einheit, I8 punkt, I8 fhg, I8 lastfall, double wert) {
  unsigned char satz[A::satzlaenge];
  kbase::put_i64(satz, punkt);
  kbase::put_i64(satz + 8, fhg);
  kbase::put_i64(satz + 16, lastfall);
  kbase::put_f64(satz + 24, wert);
  if (kbase::unit_write_records(static_cast<int>(einheit), FE_ARBEITSDATEIEN.knotenlasten + 1, satz,
                                sizeof satz) != 0)
    return 1;
  ++FE_ARBEITSDATEIEN.knotenlasten;
  return 0;
}

int knotenlast_lesen(I8 einheit, I8 nr, I8& punkt, I8& fhg, I8& lastfall, double& wert) {
  unsigned char satz[A::satzlaenge];
  if (kbase::unit_read_records(static_cast<int>(einheit), nr, satz, sizeof satz) != 0) return 1;
  punkt = kbase::get_i64(satz);
  fhg = kbase::get_i64(satz + 8);
  lastfall = kbase::get_i64(satz + 16);
  wert = kbase::get_f64(satz + 24);
  return 0;
}

int elementlast_schreiben(I8 einheit, I8& zaehler, I8 element, I8 typ, I8 lastfall, double wert, I8 fhg) {
  unsigned char satz[A::satzlaenge_elementlast];
  kbase::put_i64(satz, 310);
  kbase::put_i64(satz + 8, element);
  kbase::put_i64(satz + 16, typ);
  kbase::put_i64(satz + 24, lastfall);
  kbase::put_f64(satz + 32, wert);
  kbase::put_i64(satz + 40, fhg);
  if (kbase::unit_write_records(static_cast<int>(einheit), zaehler + 1, satz, sizeof satz) != 0) return 1;
  ++zaehler;
  return 0;
}

int elementlast_lesen(I8 einheit, I8 nr, I8& schluessel, I8& element, I8& typ, I8& lastfall, double& wert,
                      I8& fhg) {
  unsigned char satz[A::satzlaenge_elementlast];
  if (kbase::unit_read_records(static_cast<int>(einheit), nr, satz, sizeof satz) != 0) return 1;
  schluessel = kbase::get_i64(satz);
  element = kbase::get_i64(satz + 8);
  typ = kbase::get_i64(satz + 16);
  lastfall = kbase::get_i64(satz + 24);
  wert = kbase::get_f64(satz + 32);
  fhg = kbase::get_i64(satz + 40);
  return 0;
}

int feder_schreiben(I8 einheit, I8& zaehler, I8 punkt, const double steif[3], double breite, double winkel) {
  unsigned char satz[A::satzlaenge_feder];
  kbase::put_i64(satz, punkt);
  for (int k = 0; k < 3; ++k) kbase::put_f64(satz + 8 + 8 * k, steif[k]);
  kbase::put_f64(satz + 32, breite);
  kbase::put_f64(satz + 40, winkel);
  if (kbase::unit_write_records(static_cast<int>(einheit), zaehler + 1, satz, sizeof satz) != 0) return 1;
  ++zaehler;
  return 0;
}

int feder_lesen(I8 einheit, I8 nr, I8& punkt, double steif[3], double& breite, double& winkel) {
  unsigned char satz[A::satzlaenge_feder];
  if (kbase::unit_read_records(static_cast<int>(einheit), nr, satz, sizeof satz) != 0) return 1;
  punkt = kbase::get_i64(satz);
  for (int k = 0; k < 3; ++k) steif[k] = kbase::get_f64(satz + 8 + 8 * k);
  breite = kbase::get_f64(satz + 32);
  winkel = kbase::get_f64(satz + 40);
  return 0;
}

// ------------------------------------------------------- records of "<base>.slm"
namespace slm {

namespace {

constexpr double kZehner[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double kGanzMax = 4503599627370496.0;  // 2^52: every half and whole number below is a double

// Two values alike as the reader's variable holds them (single precision
// for a float value).
bool gleich(double a, double b, bool real4) {
  return real4 ? static_cast<float>(a) == static_cast<float>(b) : a == b;
}

// What a plain decimal of d decimals, the layout's rounding of v, reads
// as (the double nearest to it, as the reader takes it), without reading
// the text: v's digits to d decimals over 10^d. false when that is not
// exact in a double (the text is read instead).
bool dezimalwert(double v, int d, double& wert) {
  if (d > 22) return false;
  const double s = v * kZehner[d];
  if (!(std::fabs(s) < kGanzMax)) return false;
  // to the nearest whole number (where the layout rounds a half the other
  // way, v has more than d places anyway and is told rounded either way)
  wert = static_cast<double>(static_cast<std::int64_t>(s + (s < 0 ? -0.5 : 0.5))) / kZehner[d];
  return true;
}

// The text of v in at most `breite` characters that reads back nearest to
// it, when it reads otherwise than `gelegt` (the layout's rounding): its
// shortest exact form when that fits, else the most significant digits the
// width holds (a plain decimal, or with an exponent where that is
// shorter, without zeros at the end). Empty when no text of the width
// reads otherwise; `wert` is what the text reads as.
std::string im_feld(double v, bool real4, std::size_t breite, double gelegt, double& wert) {
  // The rounding of a calculated value in its last bits (0.1 * 3 laid out
  // as 0.300): the decimals the width allows after the sign, the whole
  // digits and the point round it as the layout did.
  std::size_t ganz = 1;
  while (ganz < 23 && std::fabs(v) >= kZehner[ganz]) ++ganz;
  ganz += v < 0 ? 1 : 0;
  double x = 0.0;
  if (std::fabs(v) >= 1e-4 && gelegt != 0.0 && breite > ganz + 1 &&
      dezimalwert(v, static_cast<int>(breite - ganz - 1), x) && gleich(x, gelegt, real4))
    return {};
  char puffer[64];
  auto r = real4 ? std::to_chars(puffer, puffer + sizeof puffer, static_cast<float>(v))
                 : std::to_chars(puffer, puffer + sizeof puffer, v);
  for (int stellen = static_cast<int>(std::min<std::size_t>(breite, 17)); static_cast<std::size_t>(r.ptr - puffer) > breite;
       --stellen) {
    if (stellen < 1) return {};
    r = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::general, stellen);
  }
  if (std::from_chars(puffer, r.ptr, wert).ec != std::errc() || gleich(wert, gelegt, real4)) return {};
  return std::string(puffer, r.ptr);
}

}  // namespace

bool lesbare_zeilen(std::string_view format, const std::vector<kbase::FItem>& werte, std::vector<std::string>& zeilen,
                    std::size_t& unlesbar, Leser leser) {
  unlesbar = werte.size();
  // The places of one line's fields, kept from call to call (a writer
  // calls this for every line of the input).
  thread_local std::vector<kbase::FieldPlace> felder;
  try {
    zeilen = kbase::fwrite_records(format, werte, felder);
  } catch (const kbase::FormatError&) {
    return false;
  }
  const auto vorher = [](const kbase::FieldPlace& a, const kbase::FieldPlace& b) {
    return a.record != b.record ? a.record < b.record : a.column < b.column;
  };
  if (!std::is_sorted(felder.begin(), felder.end(), vorher)) std::sort(felder.begin(), felder.end(), vorher);
  const bool wertfolge = leser == Leser::wertfolge;
  std::string im_feld_text;
  std::size_t f = 0;
  for (std::size_t r = 0; r < zeilen.size(); ++r) {
    std::string& z = zeilen[r];
    std::string neu;
    std::size_t bis = 0, gelesen = 0;
    bool label = false;
    // Whether the field at column c stands in a label: from a ";" to the
    // next ":" or ";" the reader takes a comment. Found only for a field
    // that needs a look, from where the last one left off.
    const auto im_label = [&](std::size_t c) {
      for (; gelesen < c; ++gelesen)
        if (z[gelesen] == ';' || z[gelesen] == ':') label = !label;
      return label;
    };
    for (; f < felder.size() && felder[f].record == r; ++f) {
      const kbase::FieldPlace& p = felder[f];
      const kbase::FItem& w = werte[p.item];
      if (!w.is_integer() && !w.is_real()) continue;
      const std::size_t ende = p.column + p.width;
      const std::string_view t(z.data() + p.column, p.width);
      // The column of the next field when it stands right behind this one
      // (then it sets this one off), npos otherwise.
      const auto naechstes = [&] {
        return f + 1 < felder.size() && felder[f + 1].record == r ? felder[f + 1].column : std::string::npos;
      };
      // Only a field that fills its width (no blank before its value, or
      // asterisks) can run into the text before it or overflow, and is read
      // back as the reader would; any field may run into the text after it;
      // a real in a plain decimal has the value of its decimals (an
      // exponent of three digits, which loses its letter, is read).
      const bool voll = t.empty() || t.front() != ' ';
      const bool reell = w.is_real() && wertfolge;
      double gelegt = 0.0;  // what the reader takes from a real's field
      bool gehalten = false;
      if (voll || !wertfolge) {
        gehalten = feld_gehalten(z, p, w, leser, naechstes(), &gelegt);
      } else {
        gehalten = t.back() == ' ' || ende >= z.size() || trenner(z[ende]) || ende == naechstes();
        if (reell && gehalten && (p.decimals < 0 || !dezimalwert(w.real_value(), p.decimals, gelegt))) {
          const std::size_t a = t.find_first_not_of(' ');
          gehalten = a != std::string_view::npos && t.size() - a <= kTokenMax &&
                     detail::ffread::to_real(t.substr(a), gelegt);
        }
      }
      im_feld_text.clear();
      if (reell && gehalten && !gleich(gelegt, w.real_value(), w.kind() == kbase::FItem::Kind::Real4)) {
        // Rounded by its field: the digits the field's width allows (a
        // blank kept before them where the text before needs one).
        const double v = w.real_value();
        const bool real4 = w.kind() == kbase::FItem::Kind::Real4;
        const bool frei = p.column == 0 || trenner(z[p.column - 1]);
        double neu_wert = gelegt;
        im_feld_text = im_feld(v, real4, p.width - (frei ? 0 : 1), gelegt, neu_wert);
        if (im_feld_text.empty()) neu_wert = gelegt;
        // A value that would still read as 0 is written whole.
        if (v != 0.0 && gleich(neu_wert, 0.0, real4)) gehalten = false;
      }
      if (gehalten && im_feld_text.empty() && (!wertfolge || neu.size() + (ende - bis) <= kSpaltenMax)) continue;
      // A field that needs more than its layout: a comment when it stands
      // in a label.
      if (wertfolge && im_label(p.column)) continue;
      if (gehalten && !im_feld_text.empty()) {
        z.replace(ende - im_feld_text.size(), im_feld_text.size(), im_feld_text);
        z.replace(p.column, p.width - im_feld_text.size(), p.width - im_feld_text.size(), ' ');
      } else if (!gehalten) {
        const std::string text = wertfolge ? zahl_text(w) : std::string();
        if (text.empty()) {
          unlesbar = p.item;
          return false;
        }
        neu.append(z, bis, p.column - bis);
        if (!neu.empty() && !trenner(neu.back())) neu += ' ';
        neu += text;
        if (ende < z.size() && ende != naechstes() && !trenner(z[ende])) neu += ' ';
        bis = ende;
      }
      if (wertfolge && neu.size() + (ende - bis) > kSpaltenMax) {
        unlesbar = p.item;
        return false;
      }
    }
    if (bis > 0) z = neu.append(z, bis);
  }
  return true;
}

int formatiert(int e, std::string_view format, const std::vector<kbase::FItem>& werte, const Bezug& bezug,
               Leser leser) {
  std::vector<std::string> z;
  std::size_t k = 0;
  if (!lesbare_zeilen(format, werte, z, k, leser)) {
    if (k >= werte.size()) return 1;
    std::string t;
    if (bezug.was) {
      t = kbase::L1(bezug.was) + " " + std::to_string(bezug.nr);
      if (bezug.knoten > 0) t += " an Knoten " + std::to_string(bezug.knoten);
      t += ": ";
    }
    t += "Wert " + wert_text(werte[k]) + " passt nicht in die Datei " + kbase::windows_path(kbase::unit_path(e));
    OUT24(t);
    GKSERR(t);
    return 1;
  }
  for (const std::string& l : z)
    if (zeile(e, l) != 0) return 1;
  return 0;
}

int stempel(int e, const I8 s[7]) {
  return formatiert(e, "(\" ; CODE : \",I2,I3,I6,I5,I3,I3,I3)", {s[0], s[1], s[2], s[3], s[4], s[5], s[6]});
}

namespace {

// The header block: the three switches (static, iteration, tangent
// stiffness), the counts, the direction line and its six signs.
int kopf_block(int e, bool nichtlinear, bool umnummerieren, I8 numnp, I8 numeg, I8 nlstep,
               std::string_view richtungen, const double vorz[6]) {
  static const std::string titel = text_l1(" \" Mein ganz persönlicher Text\"");
  static const std::string istady[2] = {text_l1(" ; ISTADY   0 = lineare Statik mit Lastfällen      : 0"),
                                        text_l1(" ; ISTADY   0 = lineare Statik mit Lastfällen      : 1")};
  static const std::string nlstep_text = text_l1("(\" ; nlstep, Anzahl der Lastfälle/Laststufen : \",I5)");
  const int n = nichtlinear ? 1 : 0;
  if (zeilen(e, {" ; modex     : 1", umnummerieren ? " ; opt_band  : 1" : " ; opt_band  : 0", " ; nproto    : 0",
                 " ; plot_graf : 0",
                 " ; n_hed     : 1", titel, " ;", " ;", istady[n],
                 nichtlinear ? " ; ITERATION  0 = nein   1 = ja                    : 1"
                             : " ; ITERATION  0 = nein   1 = ja                    : 0",
                 nichtlinear ? " ; NONLIN_K   0 = lin stiffnes   1 = nonlinear     : 1"
                             : " ; NONLIN_K   0 = lin stiffnes   1 = nonlinear     : 0"}) != 0)
    return 1;
  // A calculation in load steps reads the number of load-dependent node
  // springs next: none.
  if (nichtlinear && zeile(e, " ; N_NOLISTIFF  lastabhaengige Knotenfedern     : 0") != 0) return 1;
  if (zeilen(e, {" ; lin. Anteil der Steifigkeitsmatrix auf Platte   : 0", " ;"}) != 0) return 1;
  if (formatiert(e, "(\" ; numnp, Anzahl der Knoten : \",I5)", {numnp}) != 0 ||
      formatiert(e, "(\" ; numeg, Anzahl der Elementgruppen : \",I5)", {numeg}) != 0 ||
      formatiert(e, nlstep_text, {nlstep}) != 0)
    return 1;
  if (zeilen(e, {" ; MAXNDF: 6", richtungen}) != 0) return 1;
  return formatiert(e, "(16X,6F5.1)", {vorz[0], vorz[1], vorz[2], vorz[3], vorz[4], vorz[5]});
}

// The solver control block: reference stiffness, iteration method and its
// update interval, the most iterations of a step.
int steuerung_block(int e, I8 isys, I8 nrefsm, I8 isolver, std::string_view iteration, std::string_view itemax) {
  if (formatiert(e, "(\" ; isys: \",I5,\" ; nrefsm: \",I1)", {isys, nrefsm}) != 0 ||
      zeilen(e, {" ; nprdis: 1    ;pr_disp: 0    ; pr_nsteps : 0", " ; id_disp(): 1  2  3"}) != 0 ||
      formatiert(e, "(\" ; isolver: \",I2)", {isolver}) != 0)
    return 1;
  return zeilen(e, {" ; epse: 0.0001    ;epsf: 100.0", " ; ftol: 0.00002   ;dtol: 0.0003", iteration,
                    " ; max updates: 30 ;condmx: 1.e7", itemax, " ; STOL convergenz tolerance:  0.25"});
}

}  // namespace

// The direction signs of the model kind: a load entered downwards acts
// downwards, as the self weight does.
void vorzeichen(I8 modellart, double vorz[6]) {
  const double uy = modellart == kScheibe ? -1.0 : 1.0, uz = modellart == kScheibe ? 1.0 : -1.0;
  const double v[6] = {1.0, uy, uz, 1.0, 1.0, 1.0};
  std::copy(v, v + 6, vorz);
}

int kopf(int e, I8 modellart, I8 numnp, I8 numeg, I8 nlstep, bool umnummerieren) {
  double vorz[6];
  vorzeichen(modellart, vorz);
  return kopf_block(e, false, umnummerieren, numnp, numeg, nlstep, " ; Richtg_vorz     ux   uy   uz   Ix   Iy   Iz", vorz);
}

int kopf_nichtlinear(int e, I8 modellart, I8 numnp, I8 numeg, I8 nlstep, bool umnummerieren) {
  double vorz[6];
  vorzeichen(modellart, vorz);
  // The rotations' column titles with the byte 0xCC.
  return kopf_block(e, true, umnummerieren, numnp, numeg, nlstep, " ; Richtg_vorz     ux   uy   uz   \xCCx   \xCCy   \xCCz", vorz);
}

int steuerung(int e, I8 modellart, I8 isolver) {
  return steuerung_block(e, modellart == kScheibe ? 4 : 3, 2, isolver,
                         " ; iteration method: 4  ;line search: 0   ;update: 20", " ; itemax: 5");
}

int steuerung_nichtlinear(int e, I8 modellart, I8 isolver) {
  return steuerung_block(e, modellart == kScheibe ? 4 : 3, 1, isolver,
                         " ; iteration method: 2  ;line search: 0   ;update: 1", " ; itemax: 15");
}

int lastzahlen(int e, I8 nlhistory, I8 nload, I8 eload) {
  if (zeile(e, " ;") != 0 ||
      formatiert(e, "(\" ; nlhistory: \",I5,\"   ;nload: \",I5,\"  ;eload: \",I5)", {nlhistory, nload, eload}) != 0)
    return 1;
  return zeilen(e, {" ; dispcontrol: 0     ;ncondisp: 0", " ; time_flag : 0",
                    " ; 1 = fest   0 = frei      x         y       z"});
}

int knotenkopf(int e) { return zeile(e, " ; KNOTENKOORDINATEN VZ DX DY  X Y Z"); }

int knoten_platte(int e, I8 knoten, I8 punkt, const I8 c[3], double x, double y) {
  return formatiert(e, "(I5,\" ;\",I5,\";    1    1\",3I5,\"    1\",3F10.3)",
                    {knoten, punkt, c[0], c[1], c[2], x, y, 0.0}, {"Knoten", knoten});
}

int knoten_scheibe(int e, I8 knoten, const I8 c[2], double x, double y) {
  return formatiert(e, "(I5,2I5,\"    1 1 1 1\",3F10.3)", {knoten, c[0], c[1], x, y, 0.0}, {"Knoten", knoten});
}

int nsupp_rot(int e) { return zeile(e, " ; nsupp_rot : 0"); }

int doppelknoten_kopf(int e, I8 n, std::string_view titel) {
  if (n <= 0) return zeilen(e, {" ;", " ; Keine doppelten Knoten : 0", " ;"});
  if (zeile(e, " ;") != 0 || formatiert(e, "(\"" + std::string(titel) + "\",I5)", {n}) != 0) return 1;
  return zeile(e, " ;");
}

I8 kopplungszeilen(I8 code) { return code == 2 ? 1 : code == 3 ? 2 : 0; }

int kopplung(int e, I8 code, I8 k1, I8 k2) {
  if (code == 2) return formatiert(e, "(\" ; dir : 3   ; n : 2  ; Knoten :\",2I5)", {k1, k2});
  if (code == 3)
    return formatiert(e, "(\" ; dir : 4   ; n : 2  ; Knoten :\",2I5)", {k1, k2}) != 0 ||
                   formatiert(e, "(\" ; dir : 5   ; n : 2  ; Knoten :\",2I5)", {k1, k2}) != 0
               ? 1
               : 0;
  return 0;
}

int knotenlasten_kopf(int e) { return zeilen(e, {" ;", " ; KNOTENLASTEN", " ;"}); }

int lastgeschichte(int e, I8 l, const double* faktoren, I8 nlstep) {
  if (formatiert(e, "(\" ; Nummer der Lastgeschichte : \",I5)", {l}) != 0 ||
      formatiert(e, "(\" ; Lasttyp, 1 = Kraefte : \",I5)", {I8{1}}) != 0 || zeile(e, " ; ReadFile : 0") != 0)
    return 1;
  std::vector<kbase::FItem> f;
  f.reserve(static_cast<std::size_t>(nlstep));
  for (I8 k = 1; k <= nlstep; ++k) f.emplace_back(faktoren[k]);
  // Eight factors a line; the further lines hold the factors only.
  return formatiert(e, "(\" ; Lastfaktor(en) : \",(8F10.2))", f);
}

int lastgeschichte(int e, I8 l, I8 nlstep) {
  std::vector<double> f(static_cast<std::size_t>(nlstep > 0 ? nlstep + 1 : 1), 0.0);
  if (l >= 1 && l <= nlstep) f[static_cast<std::size_t>(l)] = 1.0;
  return lastgeschichte(e, l, f.data(), nlstep);
}

int lastspalten(int e) { return zeile(e, " ;   No.  Knoten   Richtung   Lastgeschichte      Last"); }

int knotenlast(int e, I8 nummer, I8 knoten, I8 fhg, I8 geschichte, double last) {
  return formatiert(e, "(\" ; \",I5,\": \",I5,6X,I5,9X,I3,5X,F15.7)", {nummer, knoten, fhg, geschichte, last},
                    {"Knotenlast", nummer, knoten});
}

int platten_kopf(int e, I8 nume, I8 neloads, I8 mxy) {
  if (banner(e, " ; DKT / DKQ  Platten-Elemente") != 0 ||
      formatiert(e, "(\" ; DKT Elemente : 13     ; nume : \",I5,\" ; nummat : \",I5,\" ;dummy : 0 ; mxnods : 4\")",
                 {nume, nume}) != 0 ||
      zeile(e, " ; nint : 2 ; model : 1 ; indnl : 0 ; dummy : 0 ; dummy : 0") != 0 ||
      formatiert(e, "(\" ; pr_group : 0 ; neloads :\",I5,\" ; dummy : 0 ; Mxy : \",I2,\" ; dummy : 0 \")",
                 {neloads, mxy}) != 0)
    return 1;
  return zeilen(e, {" ; pr_group_mom : 1 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ", " 3 4 5",
                    " ; Materialmodell  E-modul  Querdehnung  Elast_bettung gamma"});
}

int scheiben_kopf(int e, I8 nume, I8 neloads, std::string_view materialkopf) {
  if (banner(e, " ; S4  Scheiben-Elemente") != 0 ||
      formatiert(e, "(\" ; S4 Elemente :    16     ; nume         : \",I5)", {nume}) != 0 ||
      formatiert(e, "(\" ; nummat      : \",I5,\"     ; ityp2d       :     2\")", {nume}) != 0 ||
      zeilen(e, {" ; mxnods      :     4     ; nint         :     2",
                 " ; model       :     1     ; indnl        :     0",
                 " ; dummy       :     0     ; dummy        :     1"}) != 0 ||
      formatiert(e, "(\" ; pr_group    :     0     ; neloads      : \",I5)", {neloads}) != 0)
    return 1;
  return zeilen(e, {" ; dummy       :     0     ; dummy        :     0",
                    " ; dummy       :     0     ; pr_group_mom :     1",
                    " ; dummy       :     0     ; dummy        :     0",
                    " ; dummy       :     0     ; dummy        :     0 ", "", " ; eltdisp  :  1 2", "",
                    materialkopf});
}

int platten_material(int e, I8 nummer, double emodul, double nu, double bettung, double wichte) {
  return formatiert(e, "(I7,3X,F15.0,F10.2,2F15.2)", {nummer, emodul, nu, bettung, wichte}, {"Element", nummer});
}

int scheiben_material(int e, I8 nummer, double emodul, double nu, double wichte) {
  return formatiert(e, "(I7,3X,F15.0,F10.2,F15.2)", {nummer, emodul, nu, wichte}, {"Element", nummer});
}

int platten_element(int e, I8 nummer, I8 ecken, I8 material, double hx, double hy, const I8* k, double rx,
                    double ry) {
  if (ecken == 4)
    return formatiert(e, "(I7,I5,I7,\"    0\",2F10.3,4I7,2F10.2)",
                      {nummer, ecken, material, hx, hy, k[0], k[1], k[2], k[3], rx, ry}, {"Element", nummer});
  return formatiert(e, "(I7,I5,I7,\"    0\",2F10.3,3I7,5X,2F10.2)",
                    {nummer, ecken, material, hx, hy, k[0], k[1], k[2], rx, ry}, {"Element", nummer});
}

int scheiben_element(int e, I8 nummer, I8 ecken, I8 material, double dicke, const I8* k) {
  if (ecken == 4)
    return formatiert(e, "(I7,I5,I7,\"    0\",F10.3,4I7)", {nummer, ecken, material, dicke, k[0], k[1], k[2], k[3]},
                      {"Element", nummer});
  return formatiert(e, "(I7,I5,I7,\"    0\",F10.3,3I7)", {nummer, ecken, material, dicke, k[0], k[1], k[2]},
                    {"Element", nummer});
}

int eigengewicht_kopf(int e) { return zeilen(e, {strich(), " ; Eigengewicht", strich()}); }

int eigengewicht(int e, I8 modellart, I8 element, double wichte) {
  const I8 typ = modellart == kScheibe ? 3 : 4;
  return formatiert(e, "(\" ; Element : \",I5,I5,I5,\"  0  \",F15.3)", {element, I8{1}, typ, wichte},
                    {"Element", element});
}

int elementlasten_kopf(int e, I8 modellart) {
  return zeilen(e, {strich(),
                    modellart == kScheibe ? " ; Lasten auf Scheiben - Elementen" : " ; Lasten auf Platten - Elementen",
                    strich()});
}

int elementlast_platte(int e, I8 element, I8 geschichte, double wert) {
  return formatiert(e, "(\" ; Element : \",I5,I5,I5,\"  0  \",F15.3)", {element, geschichte, I8{3}, wert},
                    {"Element", element});
}

int elementlast_scheibe(int e, I8 element, I8 geschichte, I8 fhg, double wert) {
  return formatiert(e, "(\" ; Element : \",I5,I5,I5,\"  0  \",I5,F15.3)", {element, geschichte, I8{2}, fhg, wert},
                    {"Element", element});
}

int balken_kopf(int e, I8 nume) {
  if (banner(e, " ; BTHII Balken-Elemente") != 0 ||
      formatiert(e,
                 "(\" ; BTHII Elemente : 12     ; nume : \",I5,\" ; nummat : \",I5,\" ; itype : 0 ; mxnods : 2\")",
                 {nume, nume}) != 0)
    return 1;
  return zeilen(e, {" ; dummy : 0 ; model : 1 ; indnl : 0 ; dummy : 0 ; dummy : 0",
                    " ; pr_group : 0 ; neloads : 0 ; dummy : 0 ; nteil : 1 ; direcf : 0 ",
                    " ; pr_group_mom : 1 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ", " 1 2 3 4 5 6",
                    " ; Mtyp    E-modul   G-modul    Flaeche       I_y          I_z          I_t"});
}

int balken_material(int e, I8 nummer, double emodul, double gmodul, double flaeche, double iy, double iz, double it) {
  return formatiert(e, "(I7,2F13.0,F10.3,3E13.4)", {nummer, emodul, gmodul, flaeche, iy, iz, it}, {"Balken", nummer});
}

int balken_spalten(int e) {
  static const std::string s =
      text_l1(" ; Balken  Mtyp      inz                   kn1    kn2   Winkel    Breite    Höhe");
  return zeile(e, s);
}

int balken_element(int e, I8 nummer, I8 material, I8 k1, I8 k2, double breite, double hoehe) {
  return formatiert(e, "(I7,I7,\"  1 1 1 1 1 1 1 1 1 1 1 1\",2I7,\"      0.0  \",2F8.5)",
                    {nummer, material, k1, k2, breite, hoehe}, {"Balken", nummer});
}

int federn_kopf(int e, I8 nume, bool scheibe) {
  if (banner(e, " ; PLFED Feder-Elemente") != 0 ||
      formatiert(e,
                 "(\" ; PLFED Elemente : 15     ; nume : \",I5,\" ; nummat : \",I5,\" ; dummy : 0 ; mxnods  : 1\")",
                 {nume, nume}) != 0)
    return 1;
  return zeilen(e, {" ; dummy : 0 ; model : 1 ; indnl : 0 ; dummy : 0 ; dummy : 0",
                    " ; pr_group : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ",
                    " ; pr_group_mom : 1 ; dummy : 0 ; dummy : 0 ; dummy : 0 ; dummy : 0 ",
                    scheibe ? " 3 1 2" : " 3 4 5",
                    scheibe ? " ; Mtyp  Fed_Steif_z     Fed_Steif_x     Fed_Steif_y"
                            : " ; Mtyp  Fed_Steif_vert  Fed_Steif_Dr-x  Fed_Steif_Dr-y",
                    ""});
}

int feder_material(int e, I8 nummer, double vertikal, double dreh_x, double dreh_y, I8 knoten) {
  return formatiert(e, "(I10,3F20.7)", {nummer, vertikal, dreh_x, dreh_y}, {"Feder", nummer, knoten});
}

int feder_elementkopf(int e) { return zeilen(e, {"", ";  Element  Mtyp    Breite    Winkel    Knoten", ""}); }

int feder_element(int e, I8 nummer, double breite, double winkel, I8 knoten) {
  return formatiert(e, "(I10,I6,F10.3,F10.3,I10)", {nummer, nummer, breite, winkel, knoten}, {"Feder", nummer, knoten});
}

}  // namespace slm

// ------------------------------------------------------ records of "<base>.slmz"
namespace slmz {

int elemente_kopf(int e, I8 modellart, I8 nume) {
  const char* text =
      modellart == slm::kScheibe ? "; Taylor Elemente : 16  ; nume : " : "; DKT Elemente : 13  ; nume : ";
  if (werte_zeile(e, {text, nume}) != 0) return 1;
  return werte_zeile(e, {"; Querschnittswerte"});
}

int balken_kopf(int e, I8 nume) {
  if (werte_zeile(e, {"; BTHII Elemente : 12  ; nume : ", nume}) != 0) return 1;
  return werte_zeile(e, {"; TQuerschnittswerte"});
}

}  // namespace slmz

// ------------------------------------------------------- records of "<base>.str"
namespace str {

int last_kopf(int e, I8 art, I8 n, I8 lastfall, I8 fhg, const double* werte, I8 nwerte) {
  if (werte_zeile(e, {art, n, lastfall, fhg, fhg, I8{0}, I8{0}, I8{0}}) != 0) return 1;
  std::vector<kbase::FItem> b{0.0, 0.0, 0.0};
  for (I8 k = 0; k < nwerte; ++k) b.emplace_back(werte[k]);
  return werte_zeile(e, b);
}

int maxima(int e, double einzel, double linie, double flaeche) { return werte_zeile(e, {einzel, linie, flaeche}); }

}  // namespace str

}  // namespace kfe

int ELEMENTWERTE_SCHREIBEN(const std::int64_t& einheit, const std::int64_t& nr, const double* d) {
  const int e = static_cast<int>(einheit);
  auto f = [d](int i) { return static_cast<float>(d[i]); };
  if (kfe::slm::formatiert(e, "(I7)", {nr}) != 0 || werte_zeile(e, {f(1), f(2), f(3), f(4)}) != 0 ||
      werte_zeile(e, {f(5), f(6), f(7), f(8)}) != 0)
    return 1;
  return werte_zeile(e, {f(9), f(10), f(11), f(12), std::bit_cast<I8>(d[13]), std::bit_cast<I8>(d[14])});
}

int BALKENWERTE_SCHREIBEN(const std::int64_t& einheit, const std::int64_t& nr, const double* d) {
  const int e = static_cast<int>(einheit);
  auto f = [d](int i) { return static_cast<float>(d[i]); };
  if (werte_zeile(e, {nr}) != 0) return 1;
  for (int i = 1; i <= 13; i += 4)
    if (werte_zeile(e, {f(i), f(i + 1), f(i + 2), f(i + 3)}) != 0) return 1;
  return werte_zeile(e, {f(17), f(18), std::bit_cast<I8>(d[19]), std::bit_cast<I8>(d[20]), std::bit_cast<I8>(d[21]),
                         f(22)});
}

int LASTKOORDINATEN_SCHREIBEN(const std::int64_t& einheit, const std::int64_t& n, const double* x,
                              const double* y) {
  std::vector<kbase::FItem> c;
  if (n <= 1) {
    c = {x[1], y[1], 0.0};
  } else {
    c.reserve(static_cast<std::size_t>(3 * n));
    for (I8 k = 1; k <= n; ++k) c.emplace_back(x[k]);
    for (I8 k = 1; k <= n; ++k) c.emplace_back(y[k]);
    for (I8 k = 1; k <= n; ++k) c.emplace_back(0.0);
  }
  return werte_zeile(static_cast<int>(einheit), c);
}
