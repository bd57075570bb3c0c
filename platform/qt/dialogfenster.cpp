// The window runner of the dialog-box layer: a QDialog built from the
// template, its widgets showing the model's values. A change by the user
// goes into the model, calls the control's callback and shows the model
// anew. With an input script the window follows the script's answers
// (it can then be photographed); without a display only the script runs.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <map>

#include "platform/dialogbox.h"
#include "platform/qt/plattform.h"
#include "platform/qt/qthilfe.h"
#include "platform/skript.h"

namespace kqt {

namespace {

// Builds one widget for each template element, tab pages included, and ties it to the model by the
// element's id. bauen walks the elements, element makes the widget and connects its signal, and
// anzeigen copies the model back. The handlers capture `this` and the model is only referenced, so
// the object must not move and the model must outlive it. Positions count from 1 in the model and
// from 0 in Qt.
class Fenster {
 public:
  explicit Fenster(kdlg::Dialog& d) : d_(d), q_(hauptfenster()) {
    q_.setWindowTitle(qtext(d.vorlage().titel));
    q_.setFixedSize(d.vorlage().b, d.vorlage().h);
    bauen(d, &q_);
    anzeigen();
  }
  QDialog& fenster() { return q_; }

  // The model's values into the widgets.
  void anzeigen() {
    for (auto& [id, w] : widgets_) {
      const kdlg::Wert* v = d_.wert(id);
      if (!v) continue;
      // The setters below would otherwise emit toggled, itemSelectionChanged or currentChanged and
      // run the handlers again from inside the refresh.
      const QSignalBlocker sperre(w);
      w->setEnabled(v->aktiv);
      if (auto* l = qobject_cast<QListWidget*>(w)) {
        l->clear();
        for (const std::string& e : v->eintraege) l->addItem(qtext(e));
        // A selection of {1, 3} marks rows 0 and 2. Positions must lie between 1 and the number of
        // entries, as item() returns null elsewhere.
        for (int p : v->auswahl) l->item(p - 1)->setSelected(true);
        // NoUpdate moves only the current row; a plain setCurrentRow would drop the other rows
        // just selected.
        if (!v->auswahl.empty()) l->setCurrentRow(v->auswahl.front() - 1, QItemSelectionModel::NoUpdate);
      } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->clear();
        for (const std::string& e : v->eintraege) c->addItem(qtext(e));
        // No selection gives index -1, which leaves the box blank.
        c->setCurrentIndex(v->auswahl.empty() ? -1 : v->auswahl.front() - 1);
      } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < t->count() && i < int(v->eintraege.size()); ++i)
          t->setTabText(i, qtext(v->eintraege[std::size_t(i)]));
        if (!v->auswahl.empty()) t->setCurrentIndex(v->auswahl.front() - 1);
      } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        // Check boxes are tested before QAbstractButton, their base class; in the other order
        // their tick would not be shown.
        k->setChecked(v->haken != 0);
        k->setText(qtext(v->text));
      } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // setText puts the cursor at the end, so equal text is left alone and the user can go on
        // typing in the middle.
        if (latin(e->text()) != v->text) e->setText(qtext(v->text));
      } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(qtext(v->text));
      } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(qtext(v->text));
      } else if (auto* s = qobject_cast<QLabel*>(w)) {
        s->setText(qtext(v->text));
      }
    }
  }

 private:
  // The user changed control `id`: the model's callback, then the model shown.
  void geaendert(int id) {
    // The handlers store the new value first, so the callback finds it in the model. The refresh
    // covers every mapped widget because a callback may change other controls.
    d_.ausloesen(id);
    anzeigen();
  }

  // Calls itself for each tab page with the page as parent. All pages share widgets_, so an id
  // used twice would keep only the widget built last.
  void bauen(kdlg::Dialog& d, QWidget* eltern) {
    for (const kdlg::Element& e : d.vorlage().elemente) {
      QWidget* w = element(e, eltern);
      w->setGeometry(e.x, e.y, e.b, e.h);
      // OK and cancel buttons stay out of the map: anzeigen leaves their template text and enabled
      // state alone.
      if (e.art != kdlg::Art::ok && e.art != kdlg::Art::abbrechen) widgets_[e.id] = w;
      if (e.art == kdlg::Art::reiter) {
        auto* t = static_cast<QTabWidget*>(w);
        for (const kdlg::Dialog::Seite& s : d.seiten())
          if (s.reiter == e.id) {
            auto* seite = new QWidget;
            bauen(*s.dialog, seite);
            t->addTab(seite, qtext(s.titel));
          }
      }
    }
  }

  QWidget* element(const kdlg::Element& e, QWidget* eltern) {
    const int id = e.id;
    switch (e.art) {
      case kdlg::Art::text: return new QLabel(qtext(e.text), eltern);
      case kdlg::Art::gruppe: return new QGroupBox(qtext(e.text), eltern);
      case kdlg::Art::feld:
      case kdlg::Art::anzeige: {
        auto* f = new QLineEdit(eltern);
        f->setReadOnly(e.art == kdlg::Art::anzeige);
        // textEdited reports only the user's edits, each keystroke included, and not setText.
        QObject::connect(f, &QLineEdit::textEdited, [this, id](const QString& t) {
          d_.text_setzen(id, latin(t));
          geaendert(id);
        });
        return f;
      }
      case kdlg::Art::knopf: {
        auto* b = new QPushButton(qtext(e.text), eltern);
        // Without this, Return could press this button instead of the default one.
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, [this, id] { geaendert(id); });
        return b;
      }
      case kdlg::Art::haken: {
        auto* k = new QCheckBox(qtext(e.text), eltern);
        QObject::connect(k, &QCheckBox::toggled, [this, id](bool an) {
          d_.haken_setzen(id, an);
          geaendert(id);
        });
        return k;
      }
      case kdlg::Art::auswahl: {
        auto* c = new QComboBox(eltern);
        QObject::connect(c, &QComboBox::activated, [this, id](int i) {
          d_.auswahl_setzen(id, i + 1);
          geaendert(id);
        });
        return c;
      }
      case kdlg::Art::liste: {
        auto* l = new QListWidget(eltern);
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        QObject::connect(l, &QListWidget::itemSelectionChanged, [this, id, l] {
          std::vector<int> p;
          // The whole selection is collected anew in ascending order; with nothing selected the
          // model gets an empty list.
          for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected()) p.push_back(i + 1);
          d_.auswahl_setzen(id, p);
          geaendert(id);
        });
        return l;
      }
      case kdlg::Art::reiter: {
        auto* t = new QTabWidget(eltern);
        // A page change is only stored; it runs no callback and no refresh.
        QObject::connect(t, &QTabWidget::currentChanged, [this, id](int i) { d_.auswahl_setzen(id, i + 1); });
        return t;
      }
      case kdlg::Art::ok:
      case kdlg::Art::abbrechen: {
        auto* b = new QPushButton(qtext(e.text), eltern);
        const bool ok = e.art == kdlg::Art::ok;
        b->setDefault(ok);
        // Connected to the dialog itself, so the button also ends it from within a tab page.
        QObject::connect(b, &QPushButton::clicked, &q_, ok ? &QDialog::accept : &QDialog::reject);
        return b;
      }
    }
    // An unlisted kind still yields a widget, since bauen uses the result unchecked.
    return new QWidget(eltern);
  }

  kdlg::Dialog& d_;
  QDialog q_;
  // Not owned: the widgets belong to their Qt parents.
  std::map<int, QWidget*> widgets_;
};

int fenster_ausfuehren(kdlg::Dialog& d) {
  const bool skript = kshell::skript_aktiv();
  if (kshell::ohne_bildschirm() && !skript) return kdlg::skript_ausfuehren(d);
  Fenster f(d);
  if (!skript) {
    // Runs before the refresh so that values set at the start are on show when the window opens.
    d.starten();
    f.anzeigen();
    vor_modalem_fenster();
    return f.fenster().exec() == QDialog::Accepted ? 0 : 1;
  }
  // Scripted: the window stands beside the script's answers.
  if (!kshell::ohne_bildschirm()) f.fenster().show();
  // Refreshes first, so the picture shows the model's present state; grab also works on a window
  // that is not shown.
  const auto foto = [&f](const std::string& pfad) {
    f.anzeigen();
    return f.fenster().grab().save(QString::fromStdString(pfad), "PNG");
  };
  const int r = kdlg::skript_ausfuehren(d, foto, [&f] { f.anzeigen(); });
  f.fenster().hide();
  return r;
}

}  // namespace

void dialogbox_anmelden() { kdlg::LAEUFER = &fenster_ausfuehren; }

}  // namespace kqt
