// Exported setters and queries of single attributes: accessors of one
// element's columns, setters that write digits of a caller's attribute word
// and set the matching graphics state at once, queries of a word, the class
// presets, layer, catch and grid presets, a save area for the presets around
// a module's drawing work, and text extents.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace kdb {
inline constexpr int kSaveWords = 39;
}

// One element (1: not a head row within the element count; nothing changed).
int Q_TYP(const std::int64_t& n, std::int64_t& type);
int S_ATT(const std::int64_t& n, const std::int64_t& word);
int Q_ATT(const std::int64_t& n, std::int64_t& word);
int Q_BEZUG(const std::int64_t& n, std::int64_t& count);
int S_FOLIE(const std::int64_t& n, const std::int64_t& layer);
int Q_FOLIE(const std::int64_t& n, std::int64_t& layer);
int S_OBJ(const std::int64_t& n, const std::int64_t& object);
int Q_OBJ(const std::int64_t& n, std::int64_t& object);
int S_GRP(const std::int64_t& n, const std::int64_t& group);
int Q_GRP(const std::int64_t& n, std::int64_t& group);
int LOESCH(const std::int64_t& n);

// One attribute written into word; always 0.
int S_LTYPE(const std::int64_t& lt, std::int64_t& word);
int S_LWIDTH(const std::int64_t& w, std::int64_t& word);
int S_LCOLOR(const std::int64_t& c, std::int64_t& word);
int S_MTYPE(const std::int64_t& t, std::int64_t& word);
int S_MLWIDTH(const std::int64_t& w, std::int64_t& word);
int S_MSCAL(const std::int64_t& s, std::int64_t& word);
int S_MCOLOR(const std::int64_t& c, std::int64_t& word);
int S_SFTYP(const std::int64_t& k, std::int64_t& word);
int S_SFART(const std::int64_t& p, std::int64_t& word);
int S_SFCOL(const std::int64_t& c, std::int64_t& word);
int S_TXAL(const std::int64_t& h, const std::int64_t& v, std::int64_t& word);
int S_TXPATH(const std::int64_t& p, std::int64_t& word);
int S_TXCOL(const std::int64_t& c, std::int64_t& word);
int S_TXLWID(const std::int64_t& w, std::int64_t& word);
int S_TXHGT(const std::int64_t& i, std::int64_t& word, const double& h);
int S_TXSFAC(const double& s);
int S_TXEFAC(const double& e);
int S_TXFONT(const std::int64_t& font, const std::int64_t& bold, const std::int64_t& italic,
             const std::int64_t& f4, const std::int64_t& underline);

void Q_LTYPE(std::int64_t& lt, const std::int64_t& word);
void Q_LWIDTH(std::int64_t& w, const std::int64_t& word);
void Q_LCOLOR(std::int64_t& c, const std::int64_t& word);
void Q_MTYPE(std::int64_t& t, const std::int64_t& word);
void Q_MCOLOR(std::int64_t& c, const std::int64_t& word);

int SV_KAATT(const std::int64_t& lt, const std::int64_t& c, const std::int64_t& w);
int SV_LIATT(const std::int64_t& lt, const std::int64_t& c, const std::int64_t& w);
int SV_KRATT(const std::int64_t& lt, const std::int64_t& c, const std::int64_t& w);
int SV_ELATT(const std::int64_t& lt, const std::int64_t& c, const std::int64_t& w);
int SV_MAATT(const std::int64_t& t, const std::int64_t& c, const std::int64_t& w, const std::int64_t& s);
int SV_SFATT(const std::int64_t& k, const std::int64_t& p, const std::int64_t& c);
int SV_BMATT(const std::int64_t& lt, const std::int64_t& c, const std::int64_t& w, const std::int64_t& i,
             const std::int64_t& a5, const std::int64_t& tw);
int SV_TXTATT(const std::int64_t& i, const double& h, const std::int64_t& c, const std::int64_t& ha,
              const std::int64_t& va, const std::int64_t& font, const std::int64_t& path, const double& e,
              const double& s, const std::int64_t& tw, const std::int64_t& bold, const std::int64_t& italic);
int SV_ATT(const std::int64_t& type, const std::int64_t& word);
int QV_ATT(const std::int64_t& type, std::int64_t& word);
int QV_KAATT(std::int64_t& lt, std::int64_t& c, std::int64_t& w);
int QV_TXFONT(std::int64_t& font, std::int64_t& bold, std::int64_t& italic, std::int64_t& f4,
              std::int64_t& underline);

int FOLIEVOR(const std::int64_t& mode, const std::int64_t& layer);
int QV_FOLIE(std::int64_t& layer);
int FANGVOR(const double& w);
int RASTVOR(const double& dx, const double& dy, const double& x0, const double& y0);
void SAVE_ATTRIBUTES();
void RESTORE_ATTRIBUTES();
void SAVE_ATTRIBUTES_ARRAY(std::int64_t* a);
void RESTORE_ATTRIBUTES_ARRAY(const std::int64_t* a);
int Q_TXHGT(double& h);
int Q_TXBOX(std::string_view text, const double& x, const double& y, double* xb, double* yb);
int TEXTBREITE(std::string_view text, double& w);

void GKS_MCOLOR(const std::int64_t& i);
void GKS_MTYPE(const std::int64_t& i);
void GKS_MLWIDTH(const std::int64_t& i);
void GKS_LWIDTH(const std::int64_t& i);
