/*
 * Lists the caller's dataset in a grid and prepares the dialog in which its rows are edited. The
 * field names passed to the constructor steer the rest: InitEditForm binds the dialog's inputs to
 * them and SetResult reads the chosen row through them. The inputs are bound to DataSource1, the
 * source of the list's dataset, so the dialog and the list work on the same row. An empty
 * TextField leaves out the third input.
 */
#include "ui/framework/fmlihteditlist.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/util/language.h"
#include "core/util/translation.h"
#include "ui/framework/fquicksearch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace zq::util;

using zq::db::DataSet;

namespace zq::ui {

// --- the edit list -------------------------------------------------------------

TfmLihtEditList::TfmLihtEditList(TWindowServices& services, QWidget* owner, DataSet* dataSet,
                                 const QString& caption, const QString& keyField, const QString& nameField,
                                 const QString& locateValue, bool keyEditable, const QString& textField,
                                 bool isTranslation)
    : TfmListTransBaas(services, owner) {
    setObjectName(QStringLiteral("fmLihtEditList"));
    resize(493, 208);
    Panel1->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->horizontalHeader()->setSectionsClickable(false);
    zq::ui::onKeyPress(DBGrid1, [this](QKeyEvent* key) { return DBGrid1KeyPress(key); });

    setWindowTitle(caption);
    KeyField = keyField;
    NameField = nameField;
    KeyEditable = keyEditable;
    TextField = textField;
    IsTranslation = isTranslation;
    DataSource1->setDataSet(dataSet);
    // A dataset that is already open is left as it is; a closed one is opened first, because the
    // search below needs its rows.
    if (dataSet && !dataSet->isActive())
        dataSet->open();
    if (dataSet && !locateValue.isEmpty())
        dataSet->locate(KeyField, locateValue, zq::db::LocateOption::CaseInsensitive);
    ResultsCurrent = true;
}

// The key is trimmed, but name and text are kept as stored: a key "AB  " comes back as "AB".
// Without a dataset the earlier results stay.
void TfmLihtEditList::SetResult() {
    DataSet* ds = GetDataSet();
    if (!ds)
        return;
    ResultKey = ds->fieldByName(KeyField).asString().trimmed();
    if (!NameField.isEmpty())
        ResultName = ds->fieldByName(NameField).asString();
    if (!TextField.isEmpty())
        ResultText = ds->fieldByName(TextField).asString();
}

TFormClass TfmLihtEditList::GetEditFormClass() {
    return FormClassOf<TfmBaasKoodNimi>();
}

void TfmLihtEditList::BuildSelectSQL(QStringList& statementLines) {
    statementLines << InitialSQL;
}

void TfmLihtEditList::InitEditForm(QDialog* form) {
    auto* dlg = qobject_cast<TfmBaasKoodNimi*>(form);
    if (!dlg)
        return;
    QLineEdit* code = dlg->codeEdit();
    QLineEdit* name = dlg->nameEdit();
    if (!TextField.isEmpty()) {
        DataSet* ds = GetDataSet();
        const zq::db::Field* field = ds ? ds->findField(TextField) : nullptr;
        // A text blob gets an editor of several lines; another type, or a field that is not found,
        // gets a single line.
        const bool memo = field && field->dataType() == zq::db::FieldType::TextBlob;
        const int gap = name->y() - code->y();
        QWidget* third = nullptr;
        int grow = gap;
        if (memo) {
            auto* edit = new QPlainTextEdit(dlg);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            edit->setTabChangesFocus(true);
            dlg->Controls.bind(edit, DataSource1, TextField);
            third = edit;
            third->setGeometry(name->x(), name->y() + gap, name->width(), name->height() * 3);
            // The growth is the distance from the bottom of the name to the bottom of the new
            // input. With code at y 10, name at 40 and a height of 20, gap is 30; the memo is 60
            // high at y 70 and ends at 130 instead of 60, so grow is 60 + 30 - 20 = 70.
            grow = third->height() + gap - name->height();
        } else {
            auto* edit = new QLineEdit(dlg);
            dlg->Controls.bind(edit, DataSource1, TextField);
            third = edit;
            third->setGeometry(name->x(), name->y() + gap, name->width(), name->height());
        }
        third->setObjectName(QStringLiteral("edTekst"));
        auto* label = new QLabel(IsTranslation ? _("Tõlge:") : _("Sisu:"), dlg);
        label->setObjectName(QStringLiteral("lbTekst"));
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // Starting at 4, the label ends 2 pixels before the input: for an input at x 100 the width
        // is 94 and the right edge 98.
        const int labelWidth = third->x() - 2 - 4;
        label->setGeometry(4, third->y() + 4, labelWidth, 13);
        dlg->insertBelowName(third, grow);
    }
    dlg->Controls.bind(code, DataSource1, KeyField);
    // A fixed key is locked in the binding and in the widget, which takes neither typing nor
    // focus.
    if (!KeyEditable) {
        dlg->Controls.binding(code)->setReadOnly(true);
        code->setEnabled(false);
        code->setFocusPolicy(Qt::NoFocus);
    }
    dlg->Controls.bind(name, DataSource1, NameField);
    dlg->setWindowTitle(windowTitle());
}

bool TfmLihtEditList::DBGrid1KeyPress(QKeyEvent* key) {
    const QString text = key->text();
    if (text.size() != 1)
        return false;
    return zq::ui::openQuickSearch(this, DBGrid1, text.at(0));
}

} // namespace zq::ui
