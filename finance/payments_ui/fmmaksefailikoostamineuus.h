#pragma once

#include "core/db/decimal.h"
#include "posting/payments/dmmaksefail.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMimeData;
class QModelIndex;
class QPushButton;
class QSplitter;
class QTableView;

namespace zq::db {
class DataSet;
class DataSetModel;
class MemDataSet;
} // namespace zq::db

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::finance {
struct DebtsDragData;
class DebtsPaymentRefresh;
} // namespace zq::finance

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::ui {
class KindLookup;
class TSaveCompList;
} // namespace zq::ui

namespace zq::payments {

// What the question about a document already in payment orders offers: the
// missing amount alone (puuduvSumma set) or the whole debt.
struct TOlemasMakseVastus {
    int nupp = 0; // 6 yes, 7 no, 2 cancel
    bool ainultPuuduv = false;
};

// The dialog asking whether a document already in payment orders is added
// again: Yes, No (the default) and Cancel, and the choice between the
// missing amount and the whole debt. Closed without a button it answers
// Cancel.
class TdlgOlemasMakse : public QWidget {
    Q_OBJECT
public:
    static TOlemasMakseVastus Kysi(QWidget* parent, const QString& caption, const QString& text,
                                   const zq::Decimal& puudu, const zq::Decimal& volg);
};

// What the payment composition window asks of the program.
class TMakseFailiProgramm {
public:
    virtual ~TMakseFailiProgramm() = default;
    // The open debts reports follow the changed orders of a partner, but
    // vahele (the report a drop came from, refreshed by the drop; may be
    // null).
    virtual void UuendaVolgadeAruanded(int partId, const QString& valKood,
                                       zq::finance::DebtsPaymentRefresh* vahele) = 0;
    // Opens a journal entry.
    virtual void ShowKanne(int headId) = 0;
};

// The payment composition window: the payment groups, payments and paid
// documents of the payment-order module, the decisions on them, writing the
// payment file and marking it done, and payables dragged in from the debts
// reports. One per program run.
class TfmMakseFailiKoostamineUus : public QWidget,
                                   private TMakseMuutusKuulaja,
                                   private TMakseLisamiseKysimused {
    Q_OBJECT
public:
    // otsija: the program's lookup broker of the partner and contract
    // filters (none: their buttons pick nothing); programm: the program's
    // reports and entries (none: no report follows, no entry opens). Both
    // outlive the window.
    explicit TfmMakseFailiKoostamineUus(zq::ledger::TdmZQMainData& mainData, QWidget* parent = nullptr,
                                        zq::ui::KindLookup* otsija = nullptr,
                                        TMakseFailiProgramm* programm = nullptr);
    ~TfmMakseFailiKoostamineUus() override;

    TdmMakseFail& moodul() { return *m_dm; }

    QDate GetMakseKuupaev(bool clamp) const;
    // The payables of a drag become payments; true when any was added.
    bool LisaAruandest(const zq::finance::DebtsDragData& data, zq::finance::DebtsPaymentRefresh* allikas);

    // The pick list of a coded payments column (empty: none).
    static QStringList MaksedPickList(const QString& fieldName);
    // Whether the payments grid paints the cell with the button face: its
    // field is, for the row's recipient type, neither looked up nor edited here.
    static bool MaksedLahterHall(const TdmMakseFail& dm, const zq::db::DataSetModel& model,
                                 const QModelIndex& index);

    // The settings file and section the check boxes and splitters are kept in.
    virtual QString GetIniFileName() const;
    virtual QString GetSaveSection() const { return QStringLiteral("TfmMakseFailiKoostamine"); }

protected:
    virtual void RegisterSaveControls();
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void cbNaitaTehtudClick();
    void btKoostaMakseFailClick(bool koik);
    void btKinnitaClick();
    void btKinnitusMahaClick();
    void btVarskendaClick();
    void btSetMaksameKoikClick(int seisund);
    void btRidaSetMaksameClick(int seisund);
    void cbArvedEraldiClick();
    void cbMakseVaartusPaevadEraldiClick();
    void cbMakseKuupVaartusPaevaksClick();
    void edMakseVaartusPaevExit();
    void uuendaNupud();
    void MakseDetailidDBGridDblClick();
    // The module's listener and the questions of a drop's run.
    void MakseMuutus(TdmMakseFail& moodul, int partId, const QString& valKood) override;
    bool LisaEttemaks(const QString& selgitus) override { return KysiEttemaks(selgitus); }
    int OlemasMakse(bool& ainultPuuduv, const zq::Decimal& puudu, const zq::Decimal& olemas,
                    const zq::Decimal& volg) override {
        return KysiOlemasMakse(ainultPuuduv, puudu, olemas, volg);
    }
    bool KysiEttemaks(const QString& nimi);
    int KysiOlemasMakse(bool& ainultPuuduv, const zq::Decimal& puudu, const zq::Decimal& olemas,
                        const zq::Decimal& volg);
    void uuendaAruanded(int partId, const QString& valKood);
    void seaMaksedGrid();
    // The cell button of any of the three grids: a date cell's calendar, else
    // the look-up the module names for the field (the invoice picker for
    // ARVE_ID).
    void MaksedPaisDBGridEditButtonClick(zq::db::DataSetModel& model, int row, int column);
    // The payment's open items on the recipient's sub-account (a partner's
    // in group 1, an employee's in group 7); the chosen reference becomes the
    // document row's ARVE_ID.
    void ValiArve();
    void valiKuupaev(int row, int column);
    // The look-up of a filter edit: its key into the text, the name as its hint.
    void DoFilterSelection(QLineEdit* edit, int kind);
    void edMakseKuupKuniFiltBtnClick(QLineEdit* edit);

    zq::ledger::TdmZQMainData& m_main;
    zq::ui::KindLookup* m_otsija = nullptr;
    // The program's broker behind m_otsija, for the grids' field look-ups
    // and the invoice picker (none: the cell buttons pick nothing).
    zq::lookup::TdmOtsija* m_broker = nullptr;
    std::unique_ptr<TdmMakseFail> m_dm;
    // The window listens to its module while it shows it.
    std::unique_ptr<TMakseMuutusKuulajaScope> m_kuulamine;
    std::unique_ptr<zq::ui::TSaveCompList> m_save;
    zq::finance::DebtsPaymentRefresh* m_allikas = nullptr;
    TMakseFailiProgramm* m_programm;
    bool m_lisamisel = false;

    QTableView *MaksedPaisDBGrid = nullptr, *MaksedDBGrid = nullptr, *MakseDetailidDBGrid = nullptr;
    zq::db::DataSetModel *m_paisModel = nullptr, *m_maksedModel = nullptr, *m_detailModel = nullptr;
    QSplitter *m_splitter1 = nullptr, *m_splitter2 = nullptr;
    QPushButton *btVarskenda = nullptr, *btKoostaMakseFail = nullptr, *btKinnita = nullptr,
                *btKinnitusMaha = nullptr, *btOtsi = nullptr, *btSetMaksameKoik = nullptr,
                *btSetEiMaksaKoik = nullptr, *btSetOtsustamataKoik = nullptr,
                *btKoostaMakseFailYksRida = nullptr, *btRidaSetMaksame = nullptr, *btRidaSetEiMaksa = nullptr,
                *btRidaSetOtsustamata = nullptr;
    QCheckBox *cbNaitaTehtud = nullptr, *cbNaitaTyhistatud = nullptr, *cbNaitaMakseToos = nullptr,
              *cbNaitaOtsusTegemata = nullptr, *cbNaitaMaksmata = nullptr, *cbArvedEraldi = nullptr,
              *cbViiteNrEraldi = nullptr, *cbMakseKuupVaartusPaevaks = nullptr,
              *cbMakseVaartusPaevadEraldi = nullptr;
    QLineEdit *edPartnerFilt = nullptr, *edMakseKuupKuniFilt = nullptr, *edLepingFilt = nullptr,
              *edMakseVaartusPaev = nullptr;
};

// The report rows a drag carries, as the rows dataset the payment-order
// module reads.
void TaidaAruandeRead(const zq::finance::DebtsDragData& data, zq::db::MemDataSet& read);

} // namespace zq::payments
