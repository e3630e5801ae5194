#pragma once

#include <QDialog>

class QPushButton;
class QTableView;

namespace zq::db {
class DataSetModel;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::finance {

// "Seostamata partnerid/allkontod": the customer sub-accounts with a balance
// in valid entry rows that nobody linked (with the plug-in: to an outside
// code; without it: to a partner). "Seosta" asks the plug-in, or its
// fallback in the database, for the partner of the chosen sub-account and
// stores the link; a linked sub-account leaves the list. The list runs in
// the main data module's name-link transaction while the window is open.
class TfmSeostamataPartnerid : public QDialog {
    Q_OBJECT
public:
    TfmSeostamataPartnerid(zq::ledger::TdmZQMainData& dm, QWidget* owner, bool plugin);
    ~TfmSeostamataPartnerid() override;

    void BitBtn1Click();
    void BitBtn2Click();

private:
    QTableView* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void reopen();

    zq::ledger::TdmZQMainData& m_dm;
    zq::db::Transaction* m_previous = nullptr;
    zq::db::DataSetModel* m_model = nullptr;
};

// "Partnerite seostamine": the window over the name-link transaction, which
// is committed afterwards (retaining when somebody else had started it) and
// rolled back when it was started here and is still open after a failure.
void RunPartneriteSeostamine(zq::ledger::TdmZQMainData& dm, QWidget* owner);

} // namespace zq::finance
