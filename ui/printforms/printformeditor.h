#pragma once

#include "ui/framework/storagekeeper.h"
#include "ui/printforms/printform.h"

#include <QIODevice>
#include <QString>

#include <optional>

class QWidget;

namespace zq::db {
class DataSource;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::maindata {
class TdmMainData;
}

namespace zq::printforms {

// What a save into a database asks of the main window: it rebuilds its
// document types so that cached print forms are read again
// (TfmMainLadu::RefreshDokTypes).
class PrintFormDokTypes {
public:
    virtual void refreshDokTypes() = 0;

protected:
    ~PrintFormDokTypes() = default;
};

// The chooser of the row a save into a database overwrites ("Vali
// trükivorm" over the data source and transaction of that database, for the
// class; it may add a new empty row): the chosen VORM_ID, or nothing.
class PrintFormRowChooser {
public:
    virtual std::optional<int> choosePrintForm(QWidget* owner, zq::db::DataSource& source,
                                               zq::db::Transaction& tr, int dokKlass) = 0;

protected:
    ~PrintFormRowChooser() = default;
};

// What the designer's load and save use of the program; it outlives them.
struct PrintFormEditorServices {
    // The print-form queries of both databases (quYldTrykiVorm,
    // quFirTrykiVorm), their data sources and transactions, the open
    // company's code, the user's IS_ADMIN flag, the relinking of transaction
    // types.
    zq::maindata::TdmMainData* dmMainData = nullptr;
    // Null: the document types are not rebuilt.
    PrintFormDokTypes* dokTypes = nullptr;
    // Null: choosePrintForm of ui/framework with no window services.
    PrintFormRowChooser* rowChooser = nullptr;
};

// What the editor tells the window it serves: a load replaced the form (the
// window rebuilds its surface), the caption changed, and before every save
// the window hands over its pending edits.
class PrintFormEditorWindow {
public:
    virtual void formReplaced() = 0;
    virtual void captionChanged(const QString& caption) = 0;
    virtual void commitEdits() = 0;

protected:
    ~PrintFormEditorWindow() = default;
};

// Where "Salvesta nimega" writes.
enum class PrintFormSaveTarget : int { File = 1, Central = 2, Company = 3 };

// The open print form of a designer window and where it belongs: loading
// from and saving to the company store, the central store and files, with
// the questions the user answers on the way (through UserDialogs). The
// designer window owns one, shows form().report on its design surface and
// tells it about edits (setModified); Storage is the window's TStorageKeeper
// (DbId is the form's VORM_ID, FirKood the company code or empty for the
// central store). Nothing here is a widget but the file dialogs and the
// chooser, which get the window as their parent.
class PrintFormEditor {
public:
    // window: the parent of the dialogs; hooks: what the window is told
    // (null: nobody is).
    PrintFormEditor(PrintFormEditorServices& services, int dokKlass, QWidget* window = nullptr,
                    PrintFormEditorWindow* hooks = nullptr);
    ~PrintFormEditor();
    PrintFormEditor(const PrintFormEditor&) = delete;
    PrintFormEditor& operator=(const PrintFormEditor&) = delete;

    const int DokKlass;
    zq::ui::TStorageKeeper Storage;

    PrintForm& form() { return m_form; }
    const PrintForm& form() const { return m_form; }
    // Replaces the form (a new layout made by the window); the caption follows.
    void setForm(PrintForm form);
    const QString& FormName() const { return m_form.name; }
    // The name field changed (edVormiNimi): also the caption.
    void SetFormName(const QString& name);

    bool isModified() const { return m_modified; }
    void setModified(bool modified = true) { m_modified = modified; }

    // --- database ---
    // Loads the row (history row when historyId > 0); Storage then names
    // the form id and source even when nothing loads.
    bool LoadFromDb(zq::db::QueryDataSet& query, int formId, int historyId, const QString& source);
    // Writes into the existing row formId of the query's database; a general
    // form saved into the company database offers to relink the transaction
    // types that used it. After a save the main window's document types are
    // rebuilt.
    bool SaveToDb(zq::db::QueryDataSet& query, int formId, const QString& source);

    // --- files ---
    // Asks a file (Storage's open dialog) and loads it; false when cancelled
    // or refused (another format, a newer version: told, the open form kept).
    bool LoadFromFile();
    // Asks a file name, then SaveToFile; false when cancelled.
    bool SaveToFileAs();
    // Writes Storage.FileName whole or not at all; a file that cannot be
    // written raises EZQError naming it.
    bool SaveToFile();

    void SaveToStream(QIODevice& stream);
    // Throws EPrintFormStream; the open form stays as it was then.
    void LoadFromStream(QIODevice& stream);

    // --- the window's commands ---
    // "&Salvesta": back where the form belongs; a general form only by an
    // administrator who confirms.
    void Save();
    // "Salvesta nimega": into a file, or into a row of the central (an
    // administrator only) or the company database chosen in "Vali trükivorm".
    void SaveAs(PrintFormSaveTarget target);
    // The window may close: asks about unsaved changes and saves on Yes.
    bool CloseQuery();

    // "uus - Arve - Dokumendi trükivorm", "DEMO : Arve - Dokumendi
    // trükivorm", "Arve - Dokumendi trükivorm" (a general form), ...
    QString Caption() const;
    void UpdateCaption();

private:
    bool isAdmin() const;
    bool saveToDatabaseChosen(bool central);
    void notSavedToCentral();

    PrintFormEditorServices& m_services;
    QWidget* m_window;
    PrintFormEditorWindow* m_hooks;
    PrintForm m_form;
    bool m_modified = false;
};

} // namespace zq::printforms
