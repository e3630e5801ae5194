#pragma once

#include "core/db/ui/datacontrols.h"
#include "ui/framework/fmdataeditform.h"
#include "ui/framework/fmlihteditlist.h"
#include "ui/framework/fmlisttransbaas.h"

#include <QStringList>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace zq::ledger::doklog {
class TdmDokKirjad;
}

namespace zq::registers {

// "E-kirja vormid": the e-mail templates of stock documents, the documents'
// e-mail module's dataset as it selects (no search).
class TfmEKirjaVormid : public zq::ui::TfmListTransBaas {
    Q_OBJECT
public:
    TfmEKirjaVormid(zq::ui::TWindowServices& services, zq::ledger::doklog::TdmDokKirjad& dokKirjad,
                    QWidget* owner, zq::db::Transaction* trans, bool browse, int mode);

    void BuildSelectSQL(QStringList& statementLines) override;
    void SetResult() override;
    zq::ui::TFormClass GetEditFormClass() override;

private:
    zq::ui::TWindowServices& m_services;
    zq::ledger::doklog::TdmDokKirjad& m_dokKirjad;
    QLineEdit* edKood = nullptr;
    QLineEdit* edNimi = nullptr;
};

// "E-kirja vorm": one template with its subjects and texts in three
// languages, general and for private persons; "..." beside each offers the
// placeholders of the document, the own company and the active user.
class TfmEKirjaVorm : public zq::ui::TfmDataEditForm {
    Q_OBJECT
public:
    TfmEKirjaVorm(zq::ui::TWindowServices& services, zq::ledger::doklog::TdmDokKirjad& dokKirjad,
                  QWidget* owner, zq::db::DataSet* dataSet);

    // The twelve text fields the "..." buttons serve, in their numbering.
    static const QStringList& tagFields();
    void FormShow();
    // button: 1..12 as tagFields numbers them.
    void bTekstKirjalAddTagClick(int button);
    void DoAddTagFromMenu(const QString& caption);
    void DBEditBtn1BtnClick();
    QMenu* tagMenu() const { return m_tagMenu; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLanguagePages(QWidget* parent);
    zq::ui::TWindowServices& m_services;
    zq::ledger::doklog::TdmDokKirjad& m_dokKirjad;
    zq::db::DataControls m_controls;
    QMenu* m_tagMenu = nullptr;
    bool m_menuBuilt = false;
    int m_tagTarget = 0;
    QList<QWidget*> m_tagEdits; // QLineEdit or QPlainTextEdit, by number - 1
    QList<QToolButton*> m_tagButtons;
};

// The transaction types bound to the current template: the add button
// picks a type through the lookup broker and binds it (taking it from any
// other template); the change button stays off.
class TfmEKirjaVormiTehLiigid : public zq::ui::TfmLihtEditList {
    Q_OBJECT
public:
    TfmEKirjaVormiTehLiigid(zq::ui::TWindowServices& services, QWidget* owner,
                            zq::ledger::doklog::TdmDokKirjad& dokKirjad, const QString& caption);

    void AddRecord() override;
    void SetupEditButtons() override;
    // Binds the type unless the list holds it already; false when it did.
    bool LisaTehLiik(const QString& kood, const QString& nimi);

private:
    zq::ui::TWindowServices& m_services;
    zq::ledger::doklog::TdmDokKirjad& m_dokKirjad;
};

// Opens the templates for maintenance on the base-data transaction.
void showEKirjaVormid(zq::ui::TWindowServices& services, zq::ledger::doklog::TdmDokKirjad& dokKirjad);

} // namespace zq::registers
