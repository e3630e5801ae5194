#pragma once

#include "warehouse/orders/arvevaljund.h"

#include <QDateTime>
#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zq::db {
class TEditBtn;
}
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::ui {
class TSaveCompList;
}

namespace zq::orders {

// The runs that make documents from open orders (purchase orders from the
// need, invoices from sales orders) ask these alike.

// Makes the output of a run's confirmed documents ready: made (called only
// when something is done with them) gives the output, whose mail failures
// the run tells its window (TDokRunAken::RunOutputError); a run that mails
// needs the user's mail server and one that saves or mails files their
// folder. A run without output does nothing more. False: the user stopped.
bool prepareRunOutput(TArveValjundSeaded& seaded, std::unique_ptr<TArveValjund>& valjund,
                      const std::function<std::unique_ptr<TArveValjund>()>& made);
// After a document of the run failed: whether to skip it and go on.
bool askSkipAfterError(const QString& message, const QString& caption);
// Whether to stop the run, asked with text.
bool askStopRun(const QString& text);

// Where e-invoices are offered: the company's sending mode (above 0 when one
// is set up) and the caption of the send command.
class TKoondArveEArveViis {
public:
    virtual ~TKoondArveEArveViis() = default;
    virtual int EArveSaatmisViis(QString& caption) = 0;
};

// What a batch run asks before it makes its stock documents: their date,
// whether each is confirmed at once or shown for confirmation, what is done
// with a confirmed one, the copies to print and, where offered, whether to
// send e-invoices. The answers are kept in the caller's section of the
// user's ini file; the caller does the work.
class TfmKoondArveGenParams : public QDialog {
    Q_OBJECT
public:
    // The extra action after a confirmed document ("Lisaks").
    using TLisaTegevus = zq::orders::TLisaTegevus;

    // eArveViis: where e-invoices are offered (null: the company is taken
    // to have none).
    TfmKoondArveGenParams(zq::ledger::TdmZQMainData& dm, QWidget* owner, bool eArve, const QString& caption,
                          const QString& section, TKoondArveEArveViis* eArveViis = nullptr);
    ~TfmKoondArveGenParams() override;

    // Set before showing; after OK the date the user confirmed (null: none).
    QDateTime ArveKuupaev;
    bool IsKinnitaKohe() const;
    TLisaTegevus lisaTegevus() const;
    // The copies text as an integer, 0 when it is none.
    int trykiEx() const;
    // The company's e-invoice sending mode when "Saada e-arve" is checked, else 0.
    int eArveMode() const;

    void btOkClick();
    void rgrKinnitaArvedClick();
    void edArveKuupaevBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblArveKuupaev = nullptr;
    zq::db::TEditBtn* edArveKuupaev = nullptr;
    QGroupBox* rgrKinnitaArved = nullptr;
    QGroupBox* rgrPrintPdfEMail = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* edTrykiExArv = nullptr;
    QSpinBox* udTrykiExArv = nullptr;
    QCheckBox* cbSaadaEArve = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    QRadioButton* radio(QGroupBox* group, int index) const;

    zq::ledger::TdmZQMainData& m_dm;
    QString m_section;
    bool m_eArve;
    TKoondArveEArveViis* m_eArveViis;
    std::unique_ptr<zq::ui::TSaveCompList> m_saveList;
};

} // namespace zq::orders
