#pragma once

#include "core/db/transaction_loan.h"
#include "ui/framework/fmlistbaas.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QDialog;

namespace zq::db {
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ui {

class TfmListTransBaas;

// A window class: makes a window for an owner.
using TFormClass = std::function<QDialog*(QWidget* owner)>;
using TListTransFormClass = std::function<TfmListTransBaas*(QWidget* owner)>;

template <class T> TFormClass FormClassOf() {
    return [](QWidget* owner) -> QDialog* { return new T(owner); };
}
// The list windows of the class take the program's services (which outlive them).
template <class T> TListTransFormClass ListTransFormClassOf(TWindowServices& services) {
    return [&services](QWidget* owner) -> TfmListTransBaas* { return new T(services, owner); };
}

// The register list: a list window whose query dataset runs on a database
// transaction, whose SELECT the subclass rebuilds from the search controls at
// every search, and whose rows are added, changed and deleted through a
// record edit window. It serves as a chooser (shown modally, the caller
// reads the results after OK) and as a register browser (BrowseMode: the
// query runs at once, a double click opens the row for change, leaving the
// window closes the dataset).
//
// Every row added, changed or deleted is committed-retaining at once. OK
// commits what is still pending when the list started the transaction
// itself (OwnsTransaction), else commits-retaining; Cancel rolls back only
// in an own transaction.
class TfmListTransBaas : public TfmListBaas {
    Q_OBJECT
public:
    explicit TfmListTransBaas(TWindowServices& services, QWidget* owner = nullptr);
    TfmListTransBaas(TWindowServices& services, QWidget* owner, zq::db::Transaction* trans, int mode);
    TfmListTransBaas(TWindowServices& services, QWidget* owner, zq::db::Transaction* trans, bool browse,
                     int mode);
    ~TfmListTransBaas() override;

    bool BrowseMode = false;
    QPointer<QDialog> EditForm;
    QString InitialSQL;
    int Mode = 0;
    bool OwnsTransaction = false;

    // --- virtual operations ----------------------------------------------
    virtual void SetTransaction(zq::db::Transaction* transaction);
    virtual void CancelChoice();
    virtual int EditRecord();
    virtual void AddRecord();
    virtual int DeleteRecord();
    virtual int ShowEditForm();
    virtual TFormClass GetEditFormClass();
    virtual void InitEditForm(QDialog* form);
    virtual void FreeEditForm();
    virtual void BuildSelectSQL(QStringList& statementLines);
    // Sets the parameters that the statement of BuildSelectSQL names, after
    // it is in place: typed search text reaches the database only this way.
    virtual void BindSearchParams(zq::db::QueryDataSet& /*query*/) {}
    virtual void SetupEditButtons();
    virtual void AfterQueryOpen() {}
    virtual void AfterInsert() {}
    virtual void RunQuery(bool reraise);

    void DoSearch() override;
    void AcceptChoice() override;

    // --- non-virtual operations --------------------------------------------
    void SetMode(int mode);
    void SetButtonByMode(QPushButton* button);
    zq::db::Transaction* GetTransaction() const;
    bool InsertRow();
    // Shows the edit form over the current row, then posts the row when the
    // form was accepted and cancels it otherwise; the form is freed either
    // way. Whether it was accepted.
    bool EditCurrentInForm();
    int PostCurrent();
    bool HasRows();
    bool CancelCurrent();
    int ConfirmDelete();

    // --- handlers ------------------------------------------------------------
    void btCancelClick() override { CancelChoice(); }
    void btLiasClick() { AddRecord(); }
    void btKustutaClick() { DeleteRecord(); }
    void btMuudaClick() { EditRecord(); }
    void DBGrid1DblClick() override;
    bool FormShortCut(int key, Qt::KeyboardModifiers modifiers) override;

protected:
    QPushButton* btLias = nullptr;
    QPushButton* btKustuta = nullptr;
    QPushButton* btMuuda = nullptr;

    void FormCreate() override;
    void applyConstructorArgs() override;

private:
    void buildButtons();
    bool buttonUsable(const QPushButton* button) const;
    // The clean message to the user, the statement to the log.
    void reportQueryFailure(const std::exception* failure, const QString& statement);

    // What constructors 2 and 3 attach once the subclass has bound its dataset.
    zq::db::Transaction* m_pendingTransaction = nullptr;
    bool m_pendingBrowse = false;
    int m_pendingMode = 0;
    bool m_hasPendingArgs = false;
    // The datasets this list moved onto another transaction, given back when
    // the list goes.
    std::vector<zq::db::TransactionLoan> m_loans;
};

// Opens a register: creates the window of the class, gives it the master
// list, the transaction, the browse flag and the mode, runs the query when
// asked and shows it modally. With freeAfter the window is deleted and
// nullptr returned; otherwise the caller reads the results and deletes it.
// When a step raises, the window is deleted and the exception passes on.
TfmListTransBaas* ShowListTransForm(const TListTransFormClass& windowClass, zq::db::Transaction* transaction,
                                    bool browse, TfmListBaas* masterList, bool freeAfter, bool runQuery,
                                    int mode);

} // namespace zq::ui
