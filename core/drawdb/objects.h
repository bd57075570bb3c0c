// Objects and groups: the current object and group stamped into new
// elements, free numbers, and listing, marking and deleting by group and
// object; the commands "Objekt erzeugen" and "Objekt/Gruppe auflösen".
#pragma once
#include <cstdint>

void OBJINI();
int OBJBEG(std::int64_t& n);
void OBJEND();
int GRPBEG(std::int64_t& n);
void GRPEND();
std::int64_t GETACTOBJ();
std::int64_t GETACTGRP();
void SETOBJEKTKENNUNG(const std::int64_t& k);
int OBJNR_SETZEN(const std::int64_t& n, const std::int64_t& v);
int GRPNR_SETZEN(const std::int64_t& n, const std::int64_t& v);
int GRPMARK(const std::int64_t& mode, const std::int64_t& g);
int OBJMARK(const std::int64_t& mode, const std::int64_t& g, const std::int64_t& o);
int OBJMARKVONBIS(const std::int64_t& g, const std::int64_t& a, const std::int64_t& b);
int GRPLOE(const std::int64_t& g);
int OBJLOE(const std::int64_t& g, const std::int64_t& o);
int OBJLOEVONBIS(const std::int64_t& g, const std::int64_t& a, const std::int64_t& b);
// Lists: L has room for n entries; n returns the number found, room + 1 on
// overflow (the list then holds the first room entries).
int GRPFINDELEM(const std::int64_t& g, std::int64_t* L, std::int64_t& n);
int GRPFIND(const std::int64_t& g, std::int64_t* L, std::int64_t& n);
int OBJFIND(const std::int64_t& g, const std::int64_t& o, std::int64_t* L, std::int64_t& n);
// Commands of command group 2 (numbers 14 and 13).
int OBJEKT_ERZEUGEN();
int OBJLOESEN();
