#pragma once

#include "core/db/datasetmodel.h"
#include "ui/framework/fmlisttransbaas.h"
#include "ui/framework/fmsimpleeditbaas.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zq::ledger {
class TdmLaduMainData;
}
namespace zq::ledger::pricelists {
class TdmHinnakirjad;
}

namespace zq::registers {

// "Partneri erihinnad": the special prices of the partner the card or the
// partners list stands on (the warehouse module's detail rows). It chooses
// nothing; rows are added and changed in TfmPartneriEriHindEdit. The search
// narrows by item code (criteria), item name and a date the rows hold on.
class TfmPartneriEriHinnad : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmPartneriEriHinnad(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                         bool browse, int mode);
    ~TfmPartneriEriHinnad() override;

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void SetResult() override {}
    void RegisterSaveControls() override;
    zq::ui::TFormClass GetEditFormClass() override;

private:
    void btTarnetingimusedClick();
    void btAjaluguClick();
    void btPrintEriHinnadClick();
    QLineEdit* edArtKood = nullptr;
    QLineEdit* edArtNimi = nullptr;
    QLineEdit* edKehtivKuup = nullptr;
    QPushButton* btTarnetingimused = nullptr;
    QPushButton* btAjalugu = nullptr;
    QPushButton* btPrintEriHinnad = nullptr;
    zq::ledger::TdmLaduMainData& m_ladu;
    zq::ledger::pricelists::TdmHinnakirjad& m_hinnakirjad;
};

// "Partneri erihind": one special price, a price in a currency or a
// discount percentage.
class TfmPartneriEriHindEdit : public zq::ui::TfmSimpleEditBaas {
    Q_OBJECT
public:
    TfmPartneriEriHindEdit(QWidget* owner, zq::ui::TWindowServices& services, zq::db::DataSet* dataSet);

private:
    void btArtikkelClick();
    void btTarnetingimusedClick();
    zq::ui::TWindowServices& m_services;
    zq::ledger::TdmLaduMainData& m_ladu;
    zq::ledger::pricelists::TdmHinnakirjad& m_hinnakirjad;
};

// "Partneri erihinna tarnetingimused": the delivery terms the current
// special price is limited to (none: every term).
class TfmPartEriHinTarneTing : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmPartEriHinTarneTing(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                           bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void AfterQueryOpen() override;
    void SetResult() override {}
    void RegisterSaveControls() override {}
    QString GetSaveSection() override { return {}; }
    zq::ui::TFormClass GetEditFormClass() override;

private:
    zq::ledger::TdmLaduMainData& m_ladu;
    zq::ledger::pricelists::TdmHinnakirjad& m_hinnakirjad;
};

// "Erihinna tarnetingimus": the one delivery term of a row, chosen by the
// look-up broker.
class TfmPartEriHTarneTEdit : public zq::ui::TfmSimpleEditBaas {
    Q_OBJECT
public:
    TfmPartEriHTarneTEdit(QWidget* owner, zq::ledger::TdmLaduMainData& ladu,
                          zq::ledger::pricelists::TdmHinnakirjad& hinnakirjad, zq::db::DataSet* dataSet);

private:
    void btTarneTClick();
    QLineEdit* edTarneT = nullptr;
    zq::ledger::TdmLaduMainData& m_ladu;
    zq::ledger::pricelists::TdmHinnakirjad& m_hinnakirjad;
};

// Opens the partner's special prices in the caller's transaction and mode,
// the rows read at once (the card: editable; the partners list: its mode).
void showPartneriEriHinnad(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                           int mode);
// The delivery terms of the current special price, in the given mode.
void showPartEriHinTarneTing(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                             int mode);

// The columns of a special price that its list and its history both show,
// in this order and with these captions, followed by the list's own (tail).
zq::db::FieldCaptions eriHinnaColumns(const zq::db::FieldCaptions& tail);

} // namespace zq::registers
