#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmlisttransbaas.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace zq::ledger::pricelists {
class TdmHinnakirjad;
}

namespace zq::registers {

// "Hinnakirja kujundus": one price list's head above its calculation rules
// in the order they apply. The settings list opens it as the edit form of
// the head it inserts or changes, with its transaction and mode, and saves
// or cancels the head after it closes. Rules are added and changed through
// "Arvutuse rea kirjeldus", moved with "Ülesse" and "Alla", and the list is
// recalculated from all its rules with "&Arvuta".
class TfmHKKujundusList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmHKKujundusList(zq::ui::TWindowServices& services, QWidget* owner = nullptr,
                      zq::db::Transaction* trans = nullptr, bool browse = false, int mode = 0);
    ~TfmHKKujundusList() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    void AfterQueryOpen() override;
    void SetupEditButtons() override;
    zq::ui::TFormClass GetEditFormClass() override;
    // A new list is saved first, so that its rules have its HK_ID.
    void AddRecord() override;
    // Also with no rule at all: the head is what the window edits.
    void AcceptChoice() override;

    void btYlesseClick() { moveRule(-1); }
    void btAllaClick() { moveRule(1); }
    void btArvutaClick();
    void btValuutaClick();
    void btKuupClick(const QString& field);

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildHeadPanel();
    void moveRule(int direction);
    void followFlags();

    zq::ledger::pricelists::TdmHinnakirjad& m_hinnakirjad;
    zq::db::DataControls m_controls;
    QLineEdit* edOtsi = nullptr;
    QLineEdit* dbedNimi = nullptr;
    QLineEdit* dbedKuni = nullptr;
    QCheckBox* cbVaikimisi = nullptr;
    QCheckBox* cbSoodus = nullptr;
    QCheckBox* cbFixHind = nullptr;
    QCheckBox* cbNaitaAllahindlust = nullptr;
    QPushButton* btYlesse = nullptr;
    QPushButton* btAlla = nullptr;
    QPushButton* btArvuta = nullptr;
    bool m_focused = false;
};

} // namespace zq::registers
