#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QObject;

namespace zq::db {
class DataSet;
}

namespace zq::posting {
class TdmKanneDesktop;
}

namespace zq::einvoice_imp {

// The window that shows the register, lent to the module while it is open
// (TEArveImpAkenScope): it asks the user for files, and a posting run tells
// it what the run does. With none lent the pickers give nothing, no stock
// document can be made and nobody is told.
class TEArveImpAken {
public:
    // The invoice files to take in, from the folder given.
    virtual bool ChooseFiles(const QString& folder, QStringList& names) = 0;
    // Where to save an attachment: the proposed path, the chosen one.
    virtual bool ChooseSaveFile(const QString& proposed, QString& chosen) = 0;
    // The text of the row a run has prepared (the window's info panel).
    virtual void RunRowPrepared(const QString& text) = 0;
    // An entry window was attached to the run's journal desktop.
    virtual void RunEntryFormAttached(zq::posting::TdmKanneDesktop& desktop) = 0;
    // A finance run of the owner window starts; it has ended (the window
    // is to be enabled again and refreshed by the count posted).
    virtual void RunStarted(QObject* owner) = 0;
    virtual void RunEnded(QObject* owner, int postedCount) = 0;
    // The warehouse program's stock document of the prepared row
    // (CurrentInvoice, SellerPartId): true when the list is to be
    // refreshed; none: no stock document can be made here.
    virtual std::optional<bool> MakeStockDocument(zq::db::DataSet& list, QObject* owner) = 0;

protected:
    ~TEArveImpAken() = default;
};

} // namespace zq::einvoice_imp
