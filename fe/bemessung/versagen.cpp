/*
 * Gathers refused bending designs and exceeded shear limits per element and turns them into report
 * lines. A run calls beginnen, then element for each element; verweigert and schub read the
 * current point from BEMESS_ZUSTAND and create an entry at the first failure only. Entries leave
 * the map through element_schreiben or, at the end, through schreiben, which adds the totals. The
 * element counters are separate from the map, so entries already written still count. The two
 * maxima over several runs outlive beginnen.
 */
#include "fe/bemessung/versagen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>

#include "core/base/fixtext.h"
#include "core/base/textutil.h"
#include "core/base/unit_format.h"
#include "design/kdtafel.h"
#include "fe/bemessung/ergebnisdateien.h"

namespace kfebem {

Versagensliste VERSAGEN;

namespace {

// The components of an extreme row: the six plate values, the six section
// forces of a beam.
constexpr std::string_view kPlattenwerte[6] = {"m_x", "m_y", "m_xy", "p", "v_x", "v_y"};
constexpr std::string_view kBalkenwerte[6] = {"N_x", "V_y", "V_z", "M_x", "M_y", "M_z"};

// One bit per point, so a point refused under several combinations counts once. The cap at 64 also
// keeps the shift below the width of the word, beyond which it would be undefined.
void markieren(std::uint64_t& punkte, I8 q) {
  if (q < 1) return;
  punkte |= std::uint64_t{1} << (std::min<I8>(q, 64) - 1);
}

I8 gezaehlt(std::uint64_t punkte) { return std::popcount(punkte); }

}  // namespace

int verweigerung_schreiben(int einheit, I8 element, const std::string& ort, const Verweigerung& v) {
  const std::string o = kbase::L1(ort);
  if (v.art == Verweigerung::Art::kh || v.art == Verweigerung::Art::kh_verhaeltnis) {
    std::string text = kbase::L1("kh-Bemessung für gewählten Querschnitt nicht möglich, Element");
    // Filled up to 66 bytes after the conversion, so that the element number starts in a fixed
    // column.
    text.resize(66, ' ');
    if (kbase::unit_fwrite(einheit, "(A,1X,I4,A)", {text, element, o}) != 0) return 1;
    // For the ratio d1/h the report ends with this line; the moment and kh lines follow only for a
    // kh below the tables.
    if (v.art == Verweigerung::Art::kh_verhaeltnis)
      return kbase::unit_list_write(einheit, {kbase::L1("Verhältnis d1/h nicht zulässig :"), v.verhaeltnis}) != 0;
    if (kbase::unit_list_write(einheit, {"Moment,Normalkraft", v.m, v.n}) != 0) return 1;
    return kbase::unit_list_write(einheit, {"kh,d,b", v.k, v.h, v.b, v.dc, v.dt}) != 0;
  }
  if (v.art == Verweigerung::Art::kd_verhaeltnis &&
      kbase::unit_list_write(einheit, {kbase::L1("Verhältnis d2/d nicht zulässig :"), v.verhaeltnis}) != 0)
    return 1;
  return kstb::kd_verweigerung_schreiben(einheit, element, o, {v.m, v.n, v.k, v.d, v.b, v.dt, v.dc});
}

void Versagensliste::beginnen(Elementart art, Schubart schub) {
  // The assignment below resets every member, the public kombination included. The two maxima span
  // all runs of a design and are therefore carried across it.
  const I8 biegung = meiste_biegung_, schubelemente = meiste_schub_;
  *this = Versagensliste{};
  meiste_biegung_ = biegung, meiste_schub_ = schubelemente;
  art_ = art;
  schubart_ = schub;
  sammelt_ = true;
}

void Versagensliste::element(I8 gruppe, I8 nummer, I8 punkte) {
  gruppe_ = gruppe;
  nummer_ = nummer;
  punkte_ = punkte;
  // The single-case run visits each element once per load case: its entry
  // is found again.
  const auto it = eintraege_.find({gruppe, nummer});
  // Inserting into a std::map leaves pointers to its other entries valid, so aktuell_ holds until
  // its own entry is erased or the map is cleared.
  aktuell_ = it == eintraege_.end() ? nullptr : &it->second;
}

Versagensliste::Eintrag& Versagensliste::eintrag() {
  // Elements without a failure never reach this and get no entry, hence no lines in the report.
  if (!aktuell_) {
    aktuell_ = &eintraege_[{gruppe_, nummer_}];
    aktuell_->nummer = nummer_;
    aktuell_->punkte = punkte_;
  }
  return *aktuell_;
}

void Versagensliste::verweigert(const Verweigerung& v) {
  const auto& z = BEMESS_ZUSTAND;
  Eintrag& e = eintrag();
  // Marked before the comparison below can return, so the count covers every refused point and not
  // only the worst one.
  markieren(e.biegung_punkte, z.punkt);
  // Strictly larger: the first of equal moments stays, as in the envelope.
  if (e.biegung && !(std::fabs(v.m) > std::fabs(e.v.m))) return;
  // Counts elements, not refusals: the flag lets only the first refusal of an entry through.
  if (!e.biegung) ++biegung_;
  e.biegung = true;
  e.v = v;
  e.biegung_ort = {z.punkt, z.int_punkte};
  // Copied, because the run goes on changing the member; it must be set to the current combination
  // before the design that may be refused.
  e.kombination = kombination;
}

void Versagensliste::schub(double vrdmax, double ved) {
  const auto& z = BEMESS_ZUSTAND;
  Eintrag& e = eintrag();
  markieren(e.schub_punkte, z.punkt);
  // Compared by magnitude, the sign being kept: after 120 a force of -150 replaces the entry, a
  // later 150 does not.
  if (e.schub && !(std::fabs(ved) > std::fabs(e.ved))) return;
  if (!e.schub) ++schubelemente_;
  e.schub = true;
  e.vrdmax = vrdmax;
  e.ved = ved;
  e.schub_ort = {z.punkt, z.int_punkte};
}

std::string Versagensliste::ort(const Ort& o) const {
  if (art_ == Elementart::balken) return o.punkt == 1 ? ", Balkenanfang" : ", Balkenende";
  // Corner points are numbered after the integration points: with 4 of these, point 6 is corner 2.
  if (o.punkt <= o.integrationspunkte) return ", Integrationspunkt " + std::to_string(o.punkt);
  return ", Eckpunkt " + std::to_string(o.punkt - o.integrationspunkte);
}

std::string Versagensliste::kombination_text(const Kombination& k) const {
  switch (k.art) {
    case Kombination::Art::lastfall: return "Lastfall " + std::to_string(k.nummer);
    case Kombination::Art::summe: {
      std::string t = "Lastfälle ";
      bool erster = true;
      // Starts at 1 because bit 0 stands for no load case; bits 1 and 3 give "Lastfälle 1+3".
      for (std::size_t l = 1; l < k.lastfaelle.size(); ++l) {
        if (!k.lastfaelle[l]) continue;
        t += (erster ? "" : "+") + std::to_string(l);
        erster = false;
      }
      return t;
    }
    case Kombination::Art::zeile: {
      // Rows come in pairs per component: row 5 gives (5 + 1) / 2 = 3, index 2, and being odd "max
      // m_xy" for a plate; row 6 gives "min m_xy". The clamp keeps the index within the six names.
      const auto i = std::size_t(std::clamp<I8>((k.nummer + 1) / 2, 1, 6) - 1);
      const std::string_view w = art_ == Elementart::balken ? kBalkenwerte[i] : kPlattenwerte[i];
      return std::string("Kombination ") + (k.nummer % 2 == 1 ? "max " : "min ") + std::string(w);
    }
    case Kombination::Art::keine: break;
  }
  return "Kombination";
}

int Versagensliste::element_schreiben() {
  if (!aktuell_) return 0;
  const int r = eintrag_schreiben(*aktuell_);
  // The entry goes even when writing failed, and the pointer into it must be cleared with it.
  // biegung_ and schubelemente_ keep their counts for the totals.
  eintraege_.erase({gruppe_, nummer_});
  aktuell_ = nullptr;
  return r;
}

int Versagensliste::schreiben() {
  // Gathering ends before the first line is written, so it is off on the error returns too.
  sammelt_ = false;
  aktuell_ = nullptr;
  for (const auto& [schluessel, e] : eintraege_)
    if (eintrag_schreiben(e) != 0) return 1;
  eintraege_.clear();
  // Raised before the totals are written, but not reached when an entry above could not be
  // written.
  meiste_biegung_ = std::max(meiste_biegung_, biegung_);
  meiste_schub_ = std::max(meiste_schub_, schubelemente_);
  const bool balken = art_ == Elementart::balken;
  const std::string wort = balken ? " Balkenelemente" : " Plattenelemente";
  if (biegung_ > 0 && bericht_liste(std::to_string(biegung_) + wort + " nicht bemessbar") != 0) return 1;
  if (schubelemente_ > 0) {
    const std::string t = schubart_ == Schubart::vrd ? " mit VRdmax < VEd"
                          : balken                   ? " mit tau03 überschritten"
                                                     : " mit tau02 überschritten";
    if (bericht_liste(std::to_string(schubelemente_) + wort + t) != 0) return 1;
  }
  return 0;
}

int Versagensliste::eintrag_schreiben(const Eintrag& e) const {
  const bool balken = art_ == Elementart::balken;
  const std::string stellen = balken ? "Stellen" : "Punkte";
  if (e.biegung) {
    if (verweigerung_schreiben(kEinheitBericht, e.nummer, ort(e.biegung_ort), e.v) != 0) return 1;
    // The location written above is that of the worst moment, while this count covers the whole
    // element, for example "3 von 8".
    const std::string t = kombination_text(e.kombination) + "; " + stellen + " nicht bemessbar: " +
                          std::to_string(gezaehlt(e.biegung_punkte)) + " von " + std::to_string(e.punkte);
    if (bericht_zeile(t) != 0) return 1;
  }
  if (!e.schub) return 0;
  const std::string anzahl = ort(e.schub_ort) + "; " + stellen + ": " + std::to_string(gezaehlt(e.schub_punkte)) +
                             " von " + std::to_string(e.punkte);
  if (schubart_ == Schubart::vrd && balken)
    return kbase::unit_fwrite(kEinheitBericht, "(A,I5,A,2F10.1,A)",
                              {"VRdmax < VEd bei Balken", e.nummer, "  VRdmax/VEd(kN) =", e.vrdmax, e.ved,
                               kbase::L1(anzahl)}) != 0;
  if (schubart_ == Schubart::vrd)
    return kbase::unit_fwrite(kEinheitBericht, "(A,I5,A,2F10.1,A)",
                              {"Plattenelement", e.nummer, " VRdmax < VEd(kN) =", e.vrdmax, e.ved,
                               kbase::L1(anzahl)}) != 0;
  // The tau check supplies no V_Rd,max, so this line names the element and the place without the
  // two forces.
  const std::string text = (balken ? " hat tau03 überschritten" : " hat tau02 überschritten") + anzahl;
  return kbase::unit_list_write(kEinheitBericht,
                                {balken ? "Balkenelement" : "Plattenelement", e.nummer, kbase::L1(text)}) != 0;
}

}  // namespace kfebem
