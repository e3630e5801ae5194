#pragma once

#include "ui/framework/fmlisttransbaas.h"

#include <QLineEdit>

#include <memory>

class QCheckBox;
class QComboBox;

namespace zq::db {
class DataSource;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::registers {

class TPartnerAllkontoSync;

// "Partnerid": the company's business partners over the warehouse main data
// module's partner dataset, searched by code or id, name, contact person,
// address, agent, customer and supplier flags and registry, VAT or personal
// code. Adding or changing a partner keeps its sub-account of the customers'
// group in step (made, picked or renamed after the partner) and registers
// its new reference number; deleting may name a partner that replaces the
// deleted one everywhere. The lookup broker's partner picker opens it.
class TfmPartneridList : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmPartneridList(zq::ui::TWindowServices& services, QWidget* owner);
    TfmPartneridList(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                     bool browse, int mode);
    ~TfmPartneridList() override;

    // Set by the caller: the account of new sub-accounts (empty: the
    // customers' account) and whether a partner without a sub-account always
    // gets the sub-account picker.
    QString KontoNr;
    bool AlwaysAskAllkonto = false;
    // The chosen row's ISIKU_TYYP, beside ResultKey (PART_ID) and ResultName.
    QString ResultIsikuTyyp;

    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    QString GetSortPrefix(const QString& prefix, const QString& fieldName) override;
    QString GetSortColumn(const QString& prefix, const QString& fieldName) override;
    bool SortReRuns() override { return true; }
    int EditRecord() override;
    void AddRecord() override;
    int DeleteRecord() override;
    zq::ui::TFormClass GetEditFormClass() override;
    void InitEditForm(QDialog* form) override;
    void BuildSelectSQL(QStringList& lines) override;
    void SetupEditButtons() override;
    void AfterQueryOpen() override;
    // Opens the register on a typed text (an empty one searches with what
    // the list restored): the registry edit when asked; a number, or a short
    // word that is some partner's code, the code edit; anything else the
    // name edit.
    void searchTyped(const QString& text, bool byRegNr);

    void edKoodChange() { MarkSearchChanged(edKood); }
    void edNimiChange() { MarkSearchChanged(edNimi); }
    void btTegevuskohadClick();
    void btPartneriKontaktidClick();
    void btPangaKontodClick();
    void btMarkusedClick();
    void btEriHinnadClick();
    void btLiisinguProjektidClick() {}
    void btLoeIDKaartClick() {}
    void btAllkontoClick();
    void btOseKorrClick();
    void btSeotudPartneridClick();
    void dsPartnerDataChange();

private:
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edIsikuNimi = nullptr;
    QLineEdit* edAadress = nullptr;
    QComboBox* dblcbAgent = nullptr;
    QCheckBox* cbKlient = nullptr;
    QCheckBox* cbHankija = nullptr;
    QLineEdit* edRegKmRegNr = nullptr;
    QPushButton* btLoeIDKaart = nullptr;
    QPushButton* btEriHinnad = nullptr;
    QPushButton* btMarkused = nullptr;
    QPushButton* btPangaKontod = nullptr;
    QPushButton* btTegevuskohad = nullptr;
    QPushButton* btPartneriKontaktid = nullptr;
    QPushButton* btLiisinguProjektid = nullptr;
    QPushButton* btAllkonto = nullptr;
    QPushButton* btOseKorr = nullptr;
    QPushButton* btSeotudPartnerid = nullptr;

    void build();
    void buildSearchRows();
    void buildSideButtons();
    void fillAgents();
    int agentId() const;
    zq::lookup::TdmOtsija& broker();
    std::unique_ptr<TPartnerAllkontoSync> allkontoSync();
    // The full name the database made of the row just saved.
    QString savedFullName(int partId);
    void openSatellite(const zq::ui::TListTransFormClass& windowClass);

    zq::partners::TdmPartnerData& m_partners;
    QString m_datasetSql, m_datasetRefresh; // what the shared dataset came with
};

// The broker's "PickPartner" over this list; the finance partner list
// answers when a partner register is already on the screen.
void installPartneridPicker(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services);

// "Partnerid" of the finance program's menu: modal on the company's base-data
// transaction, freed when it closes. Under the limited access whose menu
// shows only this register it is editable; otherwise the user's read-only
// right decides.
void showPartnerid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, bool limitedAccess);

} // namespace zq::registers
