// The main window on Qt 6 Widgets: the drawing area shows the window image,
// key, mouse and wheel events and menu and toolbar actions only push onto
// the input queue, the close box asks the exit query, and the command loop
// runs once from a zero-delay timer after the window is shown.
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSplashScreen>
#include <QStatusBar>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include <unistd.h>

#include "core/base/fixtext.h"
#include "core/base/winpath.h"
#include "platform/dienste.h"
#include "platform/eingabe.h"
#include "platform/fensterprozedur.h"
#include "platform/flaechen.h"
#include "platform/menue.h"
#include "platform/qt/plattform.h"
#include "platform/qt/qthilfe.h"
#include "platform/skript.h"
#include "platform/sprache.h"
#include "platform/zeichnen.h"

namespace kqt {
void text_haken_setzen();
void dialog_haken_setzen();
}  // namespace kqt

namespace kshell {
StartHaken START;
}

namespace kqt {

namespace {

using kshell::Ereignis;
using kshell::Z;

class Zeichenflaeche;
class Hauptfenster;
Hauptfenster* HF = nullptr;
Zeichenflaeche* ZF = nullptr;
QWidget* sprachfenster = nullptr;
bool headless = false;
// The core's start-up failed (missing system files): the program ends with
// this code after the error box.
bool start_fehlgeschlagen = false;
constexpr int kStartFehler = 1;
int breite_letzter_aufbau = -1, hoehe_letzter_aufbau = -1;
bool ziehen = false;  // the user drags the window frame
void aufbau_pruefen();

// The keys with a code of their own.
constexpr struct {
  int qt, code;
} kTasten[] = {
    {Qt::Key_End, kTasteEnde},     {Qt::Key_Home, kTastePos1},  {Qt::Key_Left, kTasteLinks},
    {Qt::Key_Up, kTasteHoch},      {Qt::Key_Right, kTasteRechts}, {Qt::Key_Down, kTasteRunter},
    {Qt::Key_Insert, kTasteEinfg}, {Qt::Key_Delete, kTasteEntf}, {Qt::Key_F3, kTasteF3},
    {Qt::Key_F4, kTasteF4},        {Qt::Key_F5, kTasteF5},      {Qt::Key_F6, kTasteF6},
    {Qt::Key_F7, kTasteF7},
};

int taste_von(int qt_taste) {
  for (const auto& t : kTasten)
    if (t.qt == qt_taste) return t.code;
  return 0;
}

unsigned zustand_von(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
  unsigned z = 0;
  if (b & Qt::LeftButton) z |= kshell::kLinks;
  if (b & Qt::MiddleButton) z |= kshell::kMitte;
  if (b & Qt::RightButton) z |= kshell::kRechts;
  if (b & Qt::BackButton) z |= kshell::kExtra1;
  if (b & Qt::ForwardButton) z |= kshell::kExtra2;
  if (m & Qt::ShiftModifier) z |= kshell::kUmschalt;
  if (m & Qt::ControlModifier) z |= kshell::kStrg;
  return z;
}

int knopf_von(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::MiddleButton: return 2;
    case Qt::RightButton: return 3;
    default: return 4;
  }
}

}  // namespace

void taste_einreihen(int qt_taste, int modifikatoren, const std::string& text_utf8) {
  const int t = taste_von(qt_taste);
  if (t) {
    Ereignis ev;
    ev.art = Ereignis::Taste;
    ev.code = t;
    kshell::einreihen(ev);
    return;
  }
  int zeichen = 0;
  switch (qt_taste) {
    case Qt::Key_Return:
    case Qt::Key_Enter: zeichen = 13; break;
    case Qt::Key_Escape: zeichen = 27; break;
    case Qt::Key_Backspace: zeichen = 8; break;
    case Qt::Key_Tab: zeichen = 9; break;
    default: break;
  }
  if (!zeichen && (modifikatoren & Qt::ControlModifier) && qt_taste >= Qt::Key_A && qt_taste <= Qt::Key_Z)
    zeichen = qt_taste - Qt::Key_A + 1;
  if (zeichen) {
    kshell::tippen("", zeichen);
    return;
  }
  if (!text_utf8.empty()) kshell::tippen(kbase::from_utf8(text_utf8), 0);
}

namespace {

class Zeichenflaeche : public QWidget {
 public:
  Zeichenflaeche() {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::BlankCursor);  // the graphics kernel draws its own cross-hair
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // Client coordinates of a point of this widget.
  QPoint client(QPoint p) const { return p + QPoint(Z.geraet.links, Z.geraet.oben); }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent*) override;
  void keyPressEvent(QKeyEvent* e) override {
    taste_einreihen(e->key(), int(e->modifiers()), e->text().toStdString());
  }
  // Tab is a key of the command line, not a step to the next widget.
  bool focusNextPrevChild(bool) override { return false; }
  // A scripted run takes the pointer from its script alone: what the window
  // system reports of the real pointer (moves after a warp or when the
  // window appears under it, arriving whenever the server gets round to
  // them) would move the cross in the middle of the script.
  void maus(Ereignis::Art art, QMouseEvent* e, int code) {
    if (kshell::skript_aktiv()) return;
    Ereignis ev;
    ev.art = art;
    const QPoint c = client(e->position().toPoint());
    ev.x = c.x();
    ev.y = c.y();
    ev.code = code;
    ev.zustand = zustand_von(e->buttons(), e->modifiers());
    kshell::einreihen(ev);
  }
  void mousePressEvent(QMouseEvent* e) override { maus(Ereignis::KnopfAb, e, knopf_von(e->button())); }
  void mouseReleaseEvent(QMouseEvent* e) override { maus(Ereignis::KnopfAuf, e, knopf_von(e->button())); }
  void mouseMoveEvent(QMouseEvent* e) override { maus(Ereignis::Bewegung, e, 0); }
  void wheelEvent(QWheelEvent* e) override {
    if (kshell::skript_aktiv()) return;
    Ereignis ev;
    ev.art = Ereignis::Rad;
    const QPoint c = client(e->position().toPoint());
    ev.x = c.x();
    ev.y = c.y();
    ev.rad = e->angleDelta().y();
    kshell::einreihen(ev);
  }
};

class Hauptfenster : public QMainWindow {
 public:
  Hauptfenster() {
    setWindowTitle(qtext(kshell::P.titel));
    setAttribute(Qt::WA_DeleteOnClose, false);
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // The close box, Alt+F4 or the taskbar: the exit query decides.
    e->ignore();
    W_FENSTERPROZEDUR(this, 0x0112, 0xF060, 0);
  }
};

// Every key typed belongs to the command line: the drawing area takes the
// focus back from the menu bar once no menu is open.
void fokus_zurueck() {
  if (!HF || !ZF || QApplication::activePopupWidget()) return;
  QWidget* leiste = HF->menuBar();
  QWidget* fokus = HF->focusWidget();
  if (!fokus || fokus == leiste || (leiste && leiste->hasFocus())) ZF->setFocus(Qt::OtherFocusReason);
}

// The transcript of a run on a screen names where the menu titles are
// (centres in the main window) and, while a menu is open, where its entries
// are (centres on the screen), so that a test can click them as a user does.
void lage(const std::string& was, const QString& text, QPoint p) {
  if (headless) return;
  kshell::protokoll(was + ": " + latin(text) + " " + std::to_string(p.x()) + " " +
                    std::to_string(p.y()));
}

// The menu bar keeps no keyboard focus. Qt's bar takes it for its own
// keyboard navigation when a menu is closed with Escape (or on Alt), and
// would then take the next command typed as a choice of its menus, Return
// opening one and running its first entry. The focus goes back to the
// drawing area as soon as no menu is open, and a key that reaches the bar
// before that is the command line's.
class Menueleiste : public QMenuBar {
 public:
  explicit Menueleiste(QWidget* eltern) : QMenuBar(eltern) { setFocusPolicy(Qt::NoFocus); }
  // Named again only when a title has moved.
  void lage_nennen() {
    std::vector<std::pair<QString, QPoint>> jetzt;
    for (QAction* a : actions())
      if (a->isVisible()) jetzt.emplace_back(a->text(), mapTo(window(), actionGeometry(a).center()));
    if (jetzt == genannt) return;
    genannt = jetzt;
    for (const auto& [text, p] : jetzt) lage("MENUELEISTE", text, p);
  }

 protected:
  void focusInEvent(QFocusEvent* e) override {
    QMenuBar::focusInEvent(e);
    QTimer::singleShot(0, this, [] { fokus_zurueck(); });
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (QApplication::activePopupWidget()) {
      QMenuBar::keyPressEvent(e);
      return;
    }
    fokus_zurueck();
    taste_einreihen(e->key(), int(e->modifiers()), e->text().toStdString());
  }
  void resizeEvent(QResizeEvent* e) override {
    QMenuBar::resizeEvent(e);
    lage_nennen();
  }

 private:
  std::vector<std::pair<QString, QPoint>> genannt;
};

// The client area of the window model: the toolbars and the drawing area
// below the menu bar; the drawing area starts where the toolbars end. The
// menu bar counts once it is shown with the window: the first sizes arrive
// while the window is being shown, before the bar itself is visible, and
// must already be the final ones (the screen is built once, at its size).
// An unchanged area keeps its pictures.
void flaeche_neu() {
  if (!HF || !ZF) return;
  const int menue = HF->menuBar() && HF->menuBar()->isVisibleTo(HF) ? HF->menuBar()->height() : 0;
  const QPoint p = ZF->mapTo(HF, QPoint(0, 0));
  const int links = std::max(0, p.x()), oben = std::max(0, p.y() - menue);
  const int breite = links + ZF->width(), hoehe = oben + ZF->height();
  const kshell::Geraet& g = Z.geraet;
  if (g.client_breite != breite || g.client_hoehe != hoehe || g.links != links || g.oben != oben ||
      Z.rueckpuffer.breite != breite || Z.rueckpuffer.hoehe != hoehe) {
    kshell::flaeche_einrichten(breite, hoehe, links, oben);
    breite_letzter_aufbau = -1;
  }
  // Without a screen no paint follows: the screen is built here.
  if (headless) aufbau_pruefen();
}

// The screen is built anew once the drawing area has a size other than at
// the last build (not while the frame is being dragged).
void aufbau_pruefen() {
  const kshell::Geraet& g = Z.geraet;
  const int w = g.letzte_spalte - g.links + 1, h = g.letzte_zeile - g.oben + 1;
  if (w == breite_letzter_aufbau && h == hoehe_letzter_aufbau) return;
  if (ziehen) return;
  if (kshell::HAKEN.bildinit) {
    kshell::HAKEN.bildinit(0);
    ++kshell::bildaufbauten;
  } else
    W_BILD_KOPIEREN();
  breite_letzter_aufbau = w;
  hoehe_letzter_aufbau = h;
}

void Zeichenflaeche::resizeEvent(QResizeEvent*) { flaeche_neu(); }

void Zeichenflaeche::paintEvent(QPaintEvent* e) {
  aufbau_pruefen();
  QPainter p(this);
  if (!Z.fenster.gueltig()) {
    p.fillRect(rect(), Qt::black);
    return;
  }
  const QRect r = e->rect();
  // Nothing drawn since the last whole fill: the ground colour.
  if (!Z.fenster.angelegt()) {
    p.fillRect(r, QColor::fromRgb(Z.fenster.grund()));
    return;
  }
  // Read only: the store may be the back buffer's too.
  const QImage img(reinterpret_cast<const uchar*>(Z.fenster.pixel().data()), Z.fenster.breite, Z.fenster.hoehe,
                   Z.fenster.breite * 4, QImage::Format_RGB32);
  p.drawImage(r.topLeft(), img, r.translated(Z.geraet.links, Z.geraet.oben));
}

void geaendert(const kraster::Rechteck& r) {
  if (!ZF) return;
  ZF->update(QRect(r.l - Z.geraet.links, r.t - Z.geraet.oben, r.r - r.l, r.b - r.t));
}

void warten(bool blockieren) {
  QCoreApplication::processEvents(blockieren ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

// The key of a script's "fenstertaste" line pressed in the main window:
// the event goes to the window as the window system hands a key over, and
// the window gives it to its focus (the drawing area), whose key handler
// queues it. Code as W_EINGABE gives it: a special key, Enter, Escape,
// Backspace, Tab, Ctrl+letter, or a character.
void fenstertaste(int code) {
  if (!HF) return;
  int taste = Qt::Key_unknown;
  Qt::KeyboardModifiers mod = Qt::NoModifier;
  QString text;
  for (const auto& t : kTasten)
    if (t.code == code) taste = t.qt;
  if (taste == Qt::Key_unknown && code > 0 && code < 256) {
    text = qtext(std::string(1, char(code)));
    switch (code) {
      case 13: taste = Qt::Key_Return; break;
      case 27: taste = Qt::Key_Escape; break;
      case 8: taste = Qt::Key_Backspace; break;
      case 9: taste = Qt::Key_Tab; break;
      default:
        if (code <= 26) {
          taste = Qt::Key_A + code - 1;
          mod = Qt::ControlModifier;
        } else if (!text.isEmpty()) {
          taste = text.at(0).toUpper().unicode();
        }
    }
  }
  QKeyEvent e(QEvent::KeyPress, taste, mod, text);
  if (QWindow* w = HF->windowHandle())
    QCoreApplication::sendEvent(w, &e);
  else
    QCoreApplication::sendEvent(HF, &e);
}

bool cursor_position(int& x, int& y) {
  if (!ZF) return false;
  const QPoint c = ZF->client(ZF->mapFromGlobal(QCursor::pos()));
  x = c.x();
  y = c.y();
  return true;
}

// Scripted runs leave the real pointer where it is (see maus()).
void cursor_setzen(int spalte, int zeile) {
  if (!ZF || headless || kshell::skript_aktiv()) return;
  QCursor::setPos(ZF->mapToGlobal(QPoint(spalte - Z.geraet.links, zeile - Z.geraet.oben)));
}

void cursor_bildschirm(int x, int y) {
  if (!headless && !kshell::skript_aktiv()) QCursor::setPos(x, y);
}

void ende_ohne_eingabe() {
  kshell::protokoll("SKRIPT: Ende des Skripts");
  kshell::protokoll_schliessen();
  std::fflush(nullptr);
  _exit(kshell::kExitSkriptEnde);
}

QAction* aktion_mit_id(int id) {
  if (!HF) return nullptr;
  for (QAction* a : HF->findChildren<QAction*>())
    if (a->data().toInt() == id) return a;
  return nullptr;
}

void haken(int id, bool an) {
  if (QAction* a = aktion_mit_id(id)) {
    a->setCheckable(true);
    a->setChecked(an);
  }
}

void befehl_einreihen(int id) {
  Ereignis e;
  e.art = Ereignis::Befehl;
  e.code = id;
  kshell::einreihen(e);
}

std::vector<QToolBar*> toolbars;

// A button's picture drawn at the button size: a picture of another size is
// scaled to it (a whole multiple of its size by repeating its pixels, so
// that a small picture stays sharp). A file that cannot be read gives a
// button without picture.
QIcon knopfbild(const std::string& datei, int s) {
  const QPixmap bild(QString::fromStdString(datei));
  if (bild.isNull()) return QIcon();
  if (bild.width() == s && bild.height() == s) return QIcon(bild);
  const bool vielfach = s % bild.width() == 0 && s % bild.height() == 0;
  return QIcon(bild.scaled(s, s, Qt::IgnoreAspectRatio, vielfach ? Qt::FastTransformation : Qt::SmoothTransformation));
}

void toolbars_bauen() {
  for (QToolBar* t : toolbars) {
    HF->removeToolBar(t);
    delete t;
  }
  toolbars.clear();
  kshell::toolbar_tabellen_bauen();
  const int s = kshell::M.knopfgroesse;
  bool erste_h = true;
  for (const kshell::Toolbar& tb : kshell::M.toolbars) {
    auto* t = new QToolBar(qtext(tb.titel), HF);
    t->setObjectName(tb.vertikal ? "ToolWindowVer" : "ToolWindowHor");
    t->setMovable(false);
    t->setFloatable(false);
    t->setIconSize(QSize(s, s));
    t->setOrientation(tb.vertikal ? Qt::Vertical : Qt::Horizontal);
    t->toggleViewAction()->setVisible(false);
    for (const kshell::Knopf& k : tb.knoepfe) {
      if (k.tooltip == "#separator") {
        t->addSeparator();
        continue;
      }
      const std::string datei = kshell::nativ(kshell::P.install + "icons\\" + k.icon);
      QAction* a = t->addAction(knopfbild(datei, s), qtext(k.tooltip));
      a->setToolTip(qtext(k.tooltip));
      a->setData(k.id);
      // A button takes no keys: they stay with the command line.
      if (QWidget* w = t->widgetForAction(a)) w->setFocusPolicy(Qt::NoFocus);
      const int id = k.id;
      QObject::connect(a, &QAction::triggered, [id] { befehl_einreihen(id); });
    }
    if (tb.vertikal) {
      t->setFixedWidth(s + 10);
      HF->addToolBar(Qt::LeftToolBarArea, t);
    } else {
      if (!erste_h) HF->addToolBarBreak(Qt::TopToolBarArea);
      erste_h = false;
      HF->addToolBar(Qt::TopToolBarArea, t);
    }
    toolbars.push_back(t);
  }
}

void menue_bauen() {
  kshell::menue_tabellen_bauen();
  auto* leiste = new Menueleiste(HF);
  for (const kshell::Menue& m : kshell::M.leiste) {
    QMenu* popup = leiste->addMenu(qtext(m.titel));
    QObject::connect(popup, &QMenu::aboutToShow, popup, [popup] {
      // Placed once it is shown.
      QTimer::singleShot(0, popup, [popup] {
        lage("MENUE AUF", popup->title(), popup->mapToGlobal(QPoint(0, 0)));
        for (QAction* a : popup->actions())
          if (!a->isSeparator()) lage("MENUEPUNKT", a->text(), popup->mapToGlobal(popup->actionGeometry(a).center()));
      });
    });
    QObject::connect(popup, &QMenu::aboutToHide, popup,
                     [popup] { kshell::protokoll("MENUE ZU: " + latin(popup->title())); });
    for (const kshell::Menuepunkt& p : m.punkte) {
      if (p.id == 0) {
        popup->addSeparator();
        continue;
      }
      QAction* a = popup->addAction(qtext(p.text));
      a->setData(p.id);
      const bool pruefbar = p.id == 40009 || (p.id >= 40010 && p.id <= 40012) ||
                            (p.id >= kIdToolbar && p.id < kIdToolbar + kToolbarsMax);
      a->setCheckable(pruefbar);
      a->setChecked(p.haken);
      const int id = p.id;
      QObject::connect(a, &QAction::triggered, [id] { befehl_einreihen(id); });
    }
  }
  HF->setMenuBar(leiste);  // replaces and deletes the previous bar
  if (leiste->isVisible()) leiste->lage_nennen();
  fokus_zurueck();
}

void toolbars_neu() {
  toolbars_bauen();
  breite_letzter_aufbau = -1;
  QTimer::singleShot(0, [] { flaeche_neu(); });
}

// The status line's entries: each a widget of the bar of its own, so that
// the tips of menus and buttons shown over them (the bar's passing
// messages) leave them as they were, and each failure that holds keeps its
// own place: a long text is cut at its right (the file's name comes last)
// and shown whole as its tip. They never take the focus.
std::vector<QLabel*> hinweise;

void statuszeile(const std::vector<kshell::Statuseintrag>& eintraege, bool piepsen) {
  if (!HF) return;
  while (hinweise.size() < std::max<std::size_t>(eintraege.size(), 1)) {
    auto* l = new QLabel(HF->statusBar());
    l->setFocusPolicy(Qt::NoFocus);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    l->setTextFormat(Qt::PlainText);
    HF->statusBar()->addWidget(l, 1);
    hinweise.push_back(l);
  }
  for (std::size_t i = 0; i < hinweise.size(); ++i) {
    QLabel* l = hinweise[i];
    if (i >= eintraege.size()) {
      l->clear();
      l->setToolTip(QString());
      l->setVisible(i == 0);
      continue;
    }
    const kshell::Statuseintrag& e = eintraege[i];
    const QString text = qtext(e.text);
    l->setText(text.isEmpty() ? QString() : QString::fromStdString(e.zeit) + "  " + text);
    l->setToolTip(text);
    l->setStyleSheet(e.art == 1 ? "QLabel { color: #b00000; font-weight: bold; }" : QString());
    l->setVisible(true);
  }
  if (piepsen && !headless) QApplication::beep();
}

// The status line's texts as its entries show them (8-bit), for a
// script's "statuszeile" line.
std::vector<std::string> statuszeile_lesen() {
  std::vector<std::string> t;
  for (const QLabel* l : hinweise)
    if (l->isVisible() && !l->text().isEmpty()) t.push_back(latin(l->text()));
  return t;
}

void titel(const std::string& t) {
  if (HF) HF->setWindowTitle(qtext(t));
}

void foto(const std::string& pfad) {
  if (!HF) return;
  // Whatever the window system still has queued (exposes, a late size of
  // the first show) is handled before the picture is taken.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  // Without a screen the window paints only for its pictures.
  if (headless) HF->setUpdatesEnabled(true);
  HF->grab().save(QString::fromStdString(pfad), "PNG");
  if (headless) HF->setUpdatesEnabled(false);
}

void groesse(int breite, int hoehe) {
  if (!HF) return;
  HF->resize(breite, hoehe);
  // The new size reaches the drawing area and its next paint builds the
  // screen anew.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  if (headless)
    flaeche_neu();
  else if (ZF)
    ZF->repaint();
}

void sprachfenster_aktion(int aktion, const std::string& text) {
  if (headless) return;
  if (aktion == 0) {
    delete sprachfenster;
    sprachfenster = nullptr;
  } else if (aktion == 1 && !sprachfenster) {
    // A small window without close item, black, the text in palette colour 112.
    auto* l = new QLabel(HF, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    l->setWindowTitle("Speech output");
    l->resize(300, 100);
    const QRect schirm = QGuiApplication::primaryScreen()->geometry();
    l->move(schirm.width() - 300, 30);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QColor c = qfarbe(W_PALETTE.farbe(112));
    l->setStyleSheet(QString("background: black; color: %1;").arg(c.name()));
    l->show();
    sprachfenster = l;
  } else if (aktion == 2 && sprachfenster) {
    static_cast<QLabel*>(sprachfenster)->setText(qtext(text));
    HF->activateWindow();
  }
}

// The start screen: the program's name and a rule, for at least 3 seconds
// (skipped without a display).
QSplashScreen* startbild() {
  QPixmap bild(442, 110);
  bild.fill(QColor(230, 230, 230));
  QPainter p(&bild);
  p.setPen(Qt::black);
  QFont f("Arial");
  f.setPixelSize(22);
  p.setFont(f);
  p.drawText(QRect(0, 20, 442, 40), Qt::AlignCenter, QString::fromUtf8("WinKALMO64 für Windows"));
  p.drawLine(40, 70, 402, 70);
  p.end();
  auto* s = new QSplashScreen(bild);
  s->show();
  QCoreApplication::processEvents();
  return s;
}

// The property of a window the user called up himself.
constexpr const char* kAufWunsch = "kalmo_auf_wunsch";

// While a window that takes the input stands over the main window (a
// dialog box, a message box, a question), the main window takes no keys.
// A line the user began to type ahead while a command was busy (its
// characters queued for the next prompt) is still his line when such a
// window comes up in the middle of it (the report at the end of a design):
// its keys up to its Return or Escape go to the queue as the main window
// would have queued them, not to that window, where the Return would close
// it unread. A window the user called up himself (auf_wunsch) takes his
// keys.
class Eingabefilter : public QObject {
 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    auto* w = qobject_cast<QWidget*>(o);
    const QWidget* oben = QApplication::activeModalWidget();
    if (!w || !HF || w->window() == HF || !oben || oben->property(kAufWunsch).toBool() ||
        !kshell::zeile_angefangen())
      return false;
    // Accepted as the widget's own key: no shortcut of the window takes it.
    e->accept();
    if (e->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(e);
      taste_einreihen(k->key(), int(k->modifiers()), k->text().toStdString());
    }
    return true;
  }
};

// The close box pressed while such a window stands over the main window:
// Qt drops the window system's close request for a window it blocks, so
// the request is taken from the X connection here. The exit query asks at
// once, as at a prompt and while a command is busy; answered, the window
// over the main window ends as Escape ends it (its command then ends and
// the quit command follows); "Abbrechen" leaves it as it was.
class Schliessfeldfilter : public QAbstractNativeEventFilter {
 public:
  explicit Schliessfeldfilter(xcb_connection_t* c)
      : protokolle_(atom(c, "WM_PROTOCOLS")), schliessen_(atom(c, "WM_DELETE_WINDOW")) {}
  bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override {
    if (art != "xcb_generic_event_t" || !HF || protokolle_ == XCB_NONE || schliessen_ == XCB_NONE) return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(nachricht);
    if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
    if (m->format != 32 || m->type != protokolle_ || m->data.data32[0] != schliessen_ ||
        m->window != static_cast<xcb_window_t>(HF->winId()) || !QApplication::activeModalWidget())
      return false;
    QTimer::singleShot(0, HF, [] { schliessen_ueber_fenster(); });
    return true;
  }

 private:
  static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_NONE;
    std::free(r);
    return a;
  }
  static void schliessen_ueber_fenster() {
    const QPointer<QWidget> oben = QApplication::activeModalWidget();
    if (!oben) {
      // Gone meanwhile: the close box as at any other time.
      W_FENSTERPROZEDUR(HF, 0x0112, 0xF060, 0);
      return;
    }
    if (W_ENDE_ABFRAGE() != 1 || !oben) return;
    if (auto* d = qobject_cast<QDialog*>(oben.data()))
      d->reject();
    else
      oben->close();
  }
  xcb_atom_t protokolle_, schliessen_;
};

}  // namespace

void vor_modalem_fenster() {
  if (!headless) QCoreApplication::processEvents();
}

void auf_wunsch(QWidget& fenster) { fenster.setProperty(kAufWunsch, true); }

}  // namespace kqt

bool kshell::ohne_bildschirm() {
  if (kqt::headless) return true;
  const QString p = QGuiApplication::platformName();
  return p == "offscreen" || p == "minimal";
}

bool kshell::ohne_rueckfrage() { return kshell::skript_aktiv() || kshell::ohne_bildschirm(); }

int W_STARTINIT() {
  using namespace kshell;
  {
    // Without a registry value the installation beside the program is used.
    char f[4096] = {};
    W_Q_PROGRAMMPFAD(f, sizeof f - 1);
    const std::string ordner(f);
    if (!ordner.empty()) kshell::standard_installordner = ordner + "installation/";
  }
  kshell::installordner_setzen(kshell::installordner_bestimmen());
  kshell::P.sprache = 1;
  kshell::installordner_setzen(kshell::P.install);
  kshell::toolbars_ini_lesen();
  int status = 0;
  if (START.prog_init) START.prog_init(status);
  if (status > 0) {
    // The message names the error file with its path; the program then ends
    // with a failure code.
    const std::string datei = START.fehlerdatei ? START.fehlerdatei() : std::string("WinKALMO.err");
    const std::string t = "Fehler beim Initialisieren von WinKALMO: siehe " + datei + " !";
    W_FEHLER_BOX(t.c_str(), int(t.size()));
    kqt::start_fehlgeschlagen = true;
    return 0;
  }
  if (START.grafikinit) START.grafikinit();
  W_SPRACHLISTE();
  W_TITEL();
  kshell::muster_laden(kshell::P.install + "patterns\\");
  return 0;
}

void W_MENUE_AUFBAUEN() {
  if (kqt::HF) kqt::menue_bauen();
}

void W_TOOLBARS_AUFBAUEN(void*, void*) {
  if (kqt::HF) kqt::toolbars_bauen();
}

void W_TOOLBARS_SICHERN() { kshell::toolbars_ini_schreiben(); }

void W_LETZTE_DATEIEN() {
  if (!kqt::HF) return;
  kqt::menue_bauen();
}

void W_OBERFLAECHE_NEU() {
  if (!kqt::HF) return;
  kqt::menue_bauen();
  kqt::toolbars_bauen();
  W_SPRACHLISTE();
  if (kshell::S.zustand == 1) {
    W_SPRACHE_ENDE();
    W_SPRACHE_EIGEN(nullptr);
  }
  kqt::breite_letzter_aufbau = -1;
  QTimer::singleShot(0, [] { kqt::flaeche_neu(); });
}

int W_START(int argc, char** argv) {
  using namespace kqt;
  const char* plattform = std::getenv("QT_QPA_PLATFORM");
  headless = plattform && (std::string(plattform) == "offscreen" || std::string(plattform) == "minimal");
  QApplication app(argc, argv);
  uebersetzungen_laden();
  headless = headless || QGuiApplication::platformName() == "offscreen" ||
             QGuiApplication::platformName() == "minimal";
  if (const char* t = std::getenv("KALMO_PROTOKOLL")) kshell::protokoll_oeffnen(t);
  if (const char* s = std::getenv("KALMO_SKRIPT")) {
    if (!kshell::skript_laden(s)) {
      std::fprintf(stderr, "WinKALMO64: Skript %s nicht lesbar\n", s);
      return 2;
    }
  }
  text_haken_setzen();
  dialog_haken_setzen();
  kshell::HAKEN.geaendert = &geaendert;
  kshell::HAKEN.cursor = &cursor_setzen;
  kshell::EHAKEN.warten = &warten;
  kshell::EHAKEN.befehl = [](int id) {
    if (!kshell::menuebefehl(id)) return;
  };
  // A scripted run takes its positions from the script, not the real cursor.
  if (!headless && !kshell::skript_aktiv()) kshell::EHAKEN.cursor_position = &cursor_position;
  kshell::EHAKEN.nichts_mehr = &ende_ohne_eingabe;
  kshell::FA.cursor_bildschirm = &cursor_bildschirm;
  kshell::FA.toolbars_neu = &toolbars_neu;
  kshell::FA.menue_haken = &haken;
  kshell::FA.beenden = [](int code) { QCoreApplication::exit(code); };
  kshell::FA.spaeter = [](int ms, void (*f)()) { QTimer::singleShot(ms, f); };
  kshell::FA.hilfsfenster = [](const std::string& klasse, const std::string& titel) {
    // One hidden window per class, kept until the program ends.
    static std::map<std::string, std::unique_ptr<QWidget>> fenster;
    auto& w = fenster[klasse];
    if (!w) w = std::make_unique<QWidget>(nullptr, Qt::Window);
    w->setObjectName(QString::fromStdString(klasse));
    w->setWindowTitle(QString::fromStdString(titel));
    w->hide();
    w->update();
    return true;
  };
  kshell::titel_haken = &titel;
  kshell::sprachfenster_haken = &sprachfenster_aktion;
  kshell::foto_haken = &foto;
  kshell::statuszeile_haken = &statuszeile_lesen;
  kshell::groesse_haken = &groesse;
  kshell::fenstertaste_haken = &fenstertaste;

  // Scripted runs (tests, batch runs) do not wait for the start screen.
  QSplashScreen* start = headless || kshell::skript_aktiv() ? nullptr : startbild();
  QElapsedTimer uhr;
  uhr.start();
  W_STARTINIT();
  if (start) {
    while (uhr.elapsed() < 3000) QThread::msleep(20);
    delete start;
  }
  if (start_fehlgeschlagen) {
    // The box has said why: no window, no command loop.
    kshell::protokoll_schliessen();
    return kStartFehler;
  }

  Hauptfenster fenster;
  HF = &fenster;
  auto* flaeche = new Zeichenflaeche;
  ZF = flaeche;
  fenster.setCentralWidget(flaeche);
  menue_bauen();
  toolbars_bauen();
  fenster.statusBar()->setSizeGripEnabled(false);
  const QString icon = QString::fromStdString(kshell::nativ(kshell::P.install + "icons\\winkalmo-w64.ico"));
  fenster.setWindowIcon(QIcon(icon));
  fenster.resize(1270, 900);
  if (headless) {
    // Nothing is shown: the window is laid out and sized as on a screen, but
    // no pixel goes to a window system (pictures are taken from the widgets).
    fenster.setAttribute(Qt::WA_DontShowOnScreen);
    fenster.setUpdatesEnabled(false);
    int w = 1280, h = 1024;
    if (const char* g = std::getenv("KALMO_FENSTER")) std::sscanf(g, "%dx%d", &w, &h);
    fenster.resize(w, h);
    fenster.show();
  } else {
    fenster.showMaximized();
    const QScreen* s = fenster.screen();
    kshell::Z.geraet.bildschirm_breite = s->geometry().width();
    kshell::Z.geraet.bildschirm_hoehe = s->geometry().height();
    const QSizeF mm = s->physicalSize();
    if (mm.width() > 0 && mm.height() > 0) {
      kshell::Z.geraet.pixel_x_m = mm.width() / s->geometry().width() / 1000.0;
      kshell::Z.geraet.pixel_y_m = mm.height() / s->geometry().height() / 1000.0;
    }
  }
  flaeche->setFocus();
  Eingabefilter eingabefilter;
  std::unique_ptr<Schliessfeldfilter> schliessfeld;
  if (!headless) {
    app.installEventFilter(&eingabefilter);
    if (auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>()) {
      schliessfeld = std::make_unique<Schliessfeldfilter>(x11->connection());
      app.installNativeEventFilter(schliessfeld.get());
    }
  }
  QCoreApplication::processEvents();
  // What the start-up's readers said before the window was there stands in
  // its status line from now on.
  kshell::statuszeile_anschliessen(&statuszeile);
  flaeche_neu();
  // The file named as the system names it (a file manager passes its path)
  // is opened under the user's drive path, as one chosen in the file dialog.
  if (argc > 1 && argv[1] && *argv[1]) kshell::kommandozeile_tippen(kbase::windows_path(argv[1]));
  // The start command runs the whole interactive session inside it.
  QTimer::singleShot(0, [] { kshell::menuebefehl(kBefehlStart); });
  const int code = app.exec();
  kshell::protokoll_schliessen();
  HF = nullptr;
  ZF = nullptr;
  return code;
}
