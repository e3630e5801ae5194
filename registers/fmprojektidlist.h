#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlisttransbaas.h"

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::registers {

class TManusedPage;

// The projects list ("Projektid"): search by id and name; a project is
// added by its name alone.
class TfmProjektidList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmProjektidList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmProjektidList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                     bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    zq::ui::TFormClass GetEditFormClass() override;
    void AddRecord() override;

    // The search edits, for the picker that routes the typed text.
    QLineEdit* searchIdEdit() const { return edID; }
    QLineEdit* searchNameEdit() const { return edNimi; }

private:
    QLineEdit* edID = nullptr;
    QLineEdit* edNimi = nullptr;

    zq::ledger::TdmZQMainData& m_dm;
};

// The project form ("Projekt"): id, name, dates, the comment and the
// attachments pages.
class TfmProjektiAndmed : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmProjektiAndmed(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner);

    void SaveData() override;

private:
    QLineEdit* edProjektId = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edAlgus = nullptr;
    QLineEdit* edLopp = nullptr;
    QTabWidget* pcProjekt = nullptr;
    QPlainTextEdit* mmKommentaar = nullptr;
    TManusedPage* tsManused = nullptr;

    zq::db::DataControls m_controls;
};

} // namespace zq::registers
