#pragma once

#include "core/util/user_dialogs.h"
#include "ledger/pricelists/hinnakirjad.h"

#include <QDialog>

class QLabel;
class QRadioButton;

namespace zq::registers {

// The question before a price list with manual prices is recalculated: a
// task dialog with a title, a text and one choice per answer (the first
// chosen) under OK and Cancel.
class TdlgHKArvutusValik : public QDialog {
    Q_OBJECT
public:
    using Kysimus = zq::ledger::pricelists::TdmHinnakirjad::THKArvutusKysimus;
    using Valik = zq::ledger::pricelists::TdmHinnakirjad::THKArvutusValik;

    TdlgHKArvutusValik(QWidget* owner, const Kysimus& kysimus);

    // The chosen answer after OK, Katkesta after Cancel.
    Valik valik() const;
    static Valik ask(QWidget* owner, const Kysimus& kysimus);

private:
    QList<QRadioButton*> m_choices;
};

// The question asked in that dialog over a window, for the run of a
// recalculation the window starts (lent by THKArvutusKysijaScope).
class TdlgHKArvutusKysija : public zq::ledger::pricelists::TdmHinnakirjad::THKArvutusKysija {
public:
    explicit TdlgHKArvutusKysija(QWidget* owner)
        : m_owner(owner) {}
    // Asked with the normal cursor, though the run shows its hourglass.
    TdlgHKArvutusValik::Valik AskHKArvutus(const TdlgHKArvutusValik::Kysimus& question) override {
        const zq::util::TCursorScope normal(zq::util::CursorShape::Default);
        return TdlgHKArvutusValik::ask(m_owner, question);
    }

private:
    QWidget* m_owner;
};

} // namespace zq::registers
