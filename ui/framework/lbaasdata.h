#pragma once

#include <QObject>

namespace zq::util {
class TtlkLanguage;
}

namespace zq::db {
class DataSet;
class Transaction;
} // namespace zq::db

namespace zq::ui {

// The states of a versioned document as the document window and its data
// module see them: the version states of the company database that the
// window uses, and None for no document.
enum class TLDokState {
    None = -1,   // the module is closed, or a new document was given up
    Saved = 0,   // the current version, read-only in the window
    Deleted = 2, // the current version is marked deleted; it can be restored
    Editing = 3, // a new working version exists
    New = 5,     // appended, not saved yet
};

// The data module base of documents kept in versions whose state changes
// run through stored procedures. A descendant owns the master query and the
// detail queries of its document and the procedures that make, save,
// cancel, delete and restore a version; this base only states the protocol.
// The document window owns one instance.
class TdmLBaasData : public QObject {
    Q_OBJECT
public:
    explicit TdmLBaasData(QObject* owner = nullptr);
    ~TdmLBaasData() override;

    zq::util::TtlkLanguage* tlkLanguage1 = nullptr;

    // The master query of the document; none in the base.
    virtual zq::db::DataSet* MasterDataSet();
    // The master row's STATE while the master dataset is open, else None.
    virtual TLDokState GetState();
    // Opens the document (an empty one when isNew); false in the base.
    virtual bool Open(bool isNew);
    // Appends a master row; true.
    virtual bool New();
    // Makes a new working version; false in the base.
    virtual bool StartEdit();
    // Validates and writes the document; false in the base.
    virtual bool Save();
    // Gives the working version up; false in the base.
    virtual bool Cancel();
    // Marks the current version deleted, or restores it; false in the base.
    virtual bool DeleteRestore(bool restore);

    // The master dataset's transaction, nullptr without a query dataset.
    zq::db::Transaction* GetTransaction();
    // The window lets the module go: what the master's transaction still
    // holds is committed.
    void commitOnClose();
};

} // namespace zq::ui
