#pragma once

#include "ui/framework/fmlisttransbaas.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace zq::db {
class QueryDataSet;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::partners {
class TdmPartnerData;
}

namespace zq::registers {

class TPartnerAllkontoSync;

// "Partnerid" of the finance side: the company's partners together with the
// group-1 sub-accounts no partner is linked to, one row per sub-account. In
// partner mode only partners are listed and the first column is the partner
// id; in contact mode only natural persons. Saving a partner keeps its
// group-1 sub-account in step (created, or renamed after the partner) and
// registers its reference number; saving a bare sub-account row makes a
// partner of it.
class TfmPartnListFin : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmPartnListFin(zq::ui::TWindowServices& services, QWidget* owner);
    TfmPartnListFin(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                    bool browse, int mode);
    ~TfmPartnListFin() override;

    bool PartnerMode = false;
    bool ContactMode = false;
    QString KontoNr; // the account of new sub-accounts; empty: the default
    int ResAllkontoNr = 0;

    void SetPartnerMode(bool on);
    void SetContactMode(bool on);
    // The grid on a read-only dataset of its own (the replacement pickers:
    // the partner dataset's row is the one being deleted).
    void UseLookupDataSet(zq::db::Transaction* trans);

    void BuildSelectSQL(QStringList& lines) override;
    void SetResult() override;
    void RegisterSaveControls() override;
    QString GetSaveSection() override { return {}; }
    zq::ui::TFormClass GetEditFormClass() override;
    void InitEditForm(QDialog* form) override;
    void AcceptChoice() override;
    void AddRecord() override;
    int EditRecord() override;
    int DeleteRecord() override;

    // Puts a chooser's typed text into the code or the name search, with
    // the cursor there.
    void enterSearch(const QString& text, bool code);

private:
    QLabel* lblOtsiKood = nullptr;
    QLabel* lblOtsiNimi = nullptr;
    QLabel* lbOtsiRegKmRegNr = nullptr;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
    QLineEdit* edAadress = nullptr;
    QLineEdit* edPangaKontoNr = nullptr;
    QLineEdit* edRegKmRegNr = nullptr;
    QPushButton* btSeotudPartnerid = nullptr;

    // Deleting in the partner and sub-account modes: the row's sub-account
    // and its partner go, each optionally replaced by the one chosen.
    int deleteAllkontoRow();
    void build();
    QString partnerKonto();
    QString fullName();
    // The sub-account steps on the list's transaction.
    TPartnerAllkontoSync allkontoSteps();
    zq::lookup::TdmOtsija& broker();
    zq::db::QueryDataSet& queryDataSet();
    zq::partners::TdmPartnerData& m_partners;
    std::unique_ptr<zq::db::QueryDataSet> m_lookup;
};

} // namespace zq::registers
