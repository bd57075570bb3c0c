// Values of the superseded German code DIN 1045 (7/1988): strengths, basic
// anchorage, anchorage and lap lengths, covers, mandrels, hooks, shear stress
// limits, stirrup and bar choice, the allowable stresses of timber and
// structural steel of the same generation, the old-code choices and the
// old-code detailing calculator. Bar diameters in whole mm, lengths m.
#pragma once
#include <cstdint>
#include <string_view>

void DIN_BETAWN(const std::int64_t& beton, double& b);
void DIN_BETAR(const std::int64_t& beton, double& b);
void DIN_BETAS(const std::int64_t& stahl, double& b);
void DINL0(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& ds, const std::int64_t& vb,
           double& l0);
void DINL1(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& ds, const std::int64_t& vb,
           const std::int64_t& art, const std::int64_t& nq, const double& evas, const double& c, double& l1);
void DINL2(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& ds, const std::int64_t& vb,
           const std::int64_t& art, const std::int64_t& nq, const double& evas, const double& c,
           const std::int64_t& auflager, const double& auflagerlaenge, double& l2);
void DINL4(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& ds, const std::int64_t& vb,
           const std::int64_t& art, double& l);
void DINL5(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& ds, const std::int64_t& vb,
           const std::int64_t& art, double& l);
void DINLU(const std::int64_t& beton, const std::int64_t& stahl, const std::int64_t& ds, const std::int64_t& vb,
           const double& anteil, const std::int64_t& art, const std::int64_t& nq, const double& evas, const double& c,
           double& lu);
void DINBDECK(const std::int64_t& umwelt, const std::int64_t& ds, const std::int64_t& trag, double& c);
void DIN_DBR(const std::int64_t& ds, double& dbr);
void DIN_MINSABQ(const std::int64_t& ds, double& s);
void DIN_LHAK(const std::int64_t& ds, double& l);
void DIN_LBHAK(const std::int64_t& ds, const std::int64_t& art, double& l);
void DIN_TAU0P(const std::int64_t& beton, const std::int64_t& flag, double& tau, double& tau02);
void DIN_TAU0B(const std::int64_t& beton, double& tau011, double& tau02, double& tau03);
void DIN_K12(const double& d, double& k1, double& k2);
void DIN_MAXBABL(const double& d, const std::int64_t& zone, double& s);
void DIN_MINBABL(const double& d, const std::int64_t& zone, double& s);
int DIN_SCHUBB(const double& as, const double& d, const std::int64_t& zone, const double& s_min, std::int64_t& ds,
               double& s);
void DIN_BIEGEB(const double& as, const double& b, const double& c, const std::int64_t& ds_min,
                const std::int64_t& ds_max, std::int64_t& ds, double& abstand, std::int64_t& anzahl,
                std::int64_t& lagen);
void DINH_SIG(const std::int64_t& guete, const std::int64_t& art, const std::int64_t& lastfall, double& sigma);
void DINH_EMOD(const std::int64_t& guete, double& e1, double& e2, double& e3, double& e4);
void DINS_SIG(const std::int64_t& guete, const std::int64_t& art, const std::int64_t& lastfall, double& sigma);
void DINS_EMOD(const std::int64_t& guete, double& e, double& g, double& fy);
int STBQ_STAHL(std::string_view prompt, std::int64_t& stahl);
int QBETON(std::string_view prompt, std::int64_t& beton);

// Tool 0 shows the menu. 0 after a tool and on cancel; 1 when the soil
// pressure table refuses.
int DIN_HILFSPROGRAMME(const std::int64_t& werkzeug);

namespace kstb {
void din_zuruecksetzen();
}
