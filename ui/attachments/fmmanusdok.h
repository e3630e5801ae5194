#pragma once

#include "core/db/ui/datacontrols.h"
#include "core/maindata/attd_dok.h"
#include "core/maindata/attd_files.h"
#include "ui/attachments/fmmanusdoklist.h"
#include "ui/framework/fmdataeditform.h"

#include <memory>
class QAction;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableView;
namespace zq::maindata {
class TdmMainData;
}

namespace zq::ui {

class TAttdDropTarget;

// The window of one attached document: its name and description, its files
// (added, opened, replaced, deleted, dropped from the desktop), the objects
// it is linked to and its approval round. It has a store of its own; files
// it opened are deleted when it closes.
class TfmManusDok : public TfmDataEditForm {
    Q_OBJECT
public:
    // mode 0 edits, 1 shows; newDok starts a new document (docId unused).
    // program: what the program does with a link row; null offers no opening.
    TfmManusDok(zq::maindata::TdmMainData& mainData, QWidget* owner, int mode, bool newDok, int docId,
                TAttdProgramActions* program = nullptr);
    ~TfmManusDok() override;

    int Mode = 0;

    zq::maindata::TdmAttdDok& Store() const { return *m_store; }
    void setFileOpener(zq::maindata::TAttdFileOpener& opener) { m_opener = &opener; }
    zq::maindata::TAttdTempFolder& TempFolder() { return m_tempFolder; }
    // The links grid shows the dataset (the stock-document links by default).
    void bindLinks(zq::db::DataSet* links);
    // Each file as another file of the document; the document is saved first.
    void addFiles(const QStringList& files);

    void btLisaFailClick();
    void btAsendaFailClick();
    void btKustutaFailClick();
    void btAvaFailClick();
    // Opens the current link row's object (through a menu of the ways to).
    virtual void btAvaManusDokDokClick();
    void mnuDAvaClick();
    virtual void btKustutaLDokClick();
    virtual void UpdateButtons();
    // What the program does with a link row (null: none of it).
    TAttdProgramActions* Program() const { return m_program; }

protected:
    // A button of the links section, after the section's own ones.
    void addLinkButton(QPushButton* button);
    zq::db::DataSource* LinksSource() const { return dsAttdDokDok; }
    // The links grid's value of the field on the user's row, 0 when none.
    int currentLinkValue(const QString& field) const { return currentRowValue(DBGridLingid, field); }
    QString currentLinkText(const QString& field) const {
        return currentRowVariant(DBGridLingid, field).toString();
    }

private:
    QLineEdit* edNimi = nullptr;
    QPlainTextEdit* edKirjeldus = nullptr;
    QTableView* DBGridFailid = nullptr;
    QTableView* DBGridLingid = nullptr;
    QTableView* DBGridKinnitus = nullptr;
    QPushButton* btLisaFail = nullptr;
    QPushButton* btAsendaFail = nullptr;
    QPushButton* btKustutaFail = nullptr;
    QPushButton* btAvaFail = nullptr;
    QPushButton* btAvaManusDokDok = nullptr;
    QPushButton* btKustutaLDok = nullptr;
    QPushButton* btKinnita = nullptr;
    QPushButton* btLykkaTagasi = nullptr;
    QMenu* popDokument = nullptr;
    QAction* mnuDAva = nullptr;

    void buildLayout();
    int currentRowValue(QTableView* grid, const QString& field) const;
    QVariant currentRowVariant(QTableView* grid, const QString& field) const;
    zq::maindata::TAttdLinkKind currentLinkKind() const;
    QHBoxLayout* m_linkButtons = nullptr;

    zq::db::DataSource* dsAttdDokDok = nullptr;
    TAttdProgramActions* m_program = nullptr;
    std::unique_ptr<zq::maindata::TdmAttdDok> m_store;
    zq::db::DataControls m_controls;
    zq::maindata::TAttdTempFolder m_tempFolder;
    zq::maindata::TAttdFileOpener* m_opener;
    TAttdDropTarget* m_drop = nullptr;
};

} // namespace zq::ui
