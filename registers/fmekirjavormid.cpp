/*
 * Three windows for e-mail forms: a list, an edit window for one form, and an editor for the
 * transaction types linked to it. They share the data module, which holds both data sets. The edit
 * window keeps twelve text fields in one fixed numbering that ties together field, edit and tag
 * button, so a tag picked from the shared menu finds its way to the right edit. The menu is filled
 * once, and the pressed button is remembered until an item is chosen.
 */
#include "registers/fmekirjavormid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/list_transaction.h"
#include "core/db/querydataset.h"
#include "core/db/ui/edit_helpers.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_kinds.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zq::util;

namespace zq::registers {

// --- the list ------------------------------------------------------------------------

TfmEKirjaVormid::TfmEKirjaVormid(zq::ui::TWindowServices& services,
                                 zq::ledger::doklog::TdmDokKirjad& dokKirjad, QWidget* owner,
                                 zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_services(services)
    , m_dokKirjad(dokKirjad) {
    setObjectName(QStringLiteral("fmEKirjaVormid"));
    setWindowTitle(_("E-kirja vormid"));
    // The search panel is kept for the saved layout but not shown: the list
    // is never filtered.
    // The panel has the list base's layout with its search buttons.
    auto* search = static_cast<QBoxLayout*>(Panel1->layout());
    edKood = new QLineEdit(Panel1);
    edKood->setObjectName(QStringLiteral("edKood"));
    edNimi = new QLineEdit(Panel1);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    // Positions 0 to 3 put the labels and edits ahead of the buttons that the base has already
    // placed in this row.
    search->insertWidget(0, new QLabel(_("Kood:"), Panel1));
    search->insertWidget(1, edKood);
    search->insertWidget(2, new QLabel(_("Nimi:"), Panel1));
    search->insertWidget(3, edNimi);
    connect(edKood, &QLineEdit::textChanged, this, [this] { MarkSearchChanged(edKood); });
    connect(edNimi, &QLineEdit::textChanged, this, [this] { MarkSearchChanged(edNimi); });
    Panel1->hide();
    DataSource1->setDataSet(&m_dokKirjad.quEKirjaVormid());
}

void TfmEKirjaVormid::BuildSelectSQL(QStringList& lines) {
    // The base's statement goes through unchanged; the two search edits are deliberately left out
    // of it.
    lines << InitialSQL;
}

void TfmEKirjaVormid::SetResult() {
    if (zq::db::DataSet* ds = GetDataSet()) {
        ResultKey = ds->value(QStringLiteral("E_KIRJA_VORM_ID")).toString();
        ResultName = ds->value(QStringLiteral("E_KIRJA_VORM_NIMI")).toString();
    }
}

zq::ui::TFormClass TfmEKirjaVormid::GetEditFormClass() {
    // The edit window is made only when the base calls this function, and it gets the data set the
    // list has at that moment. The function holds a pointer to the list, so it must not be called
    // after the list is gone.
    return [this](QWidget* owner) -> QDialog* {
        return new TfmEKirjaVorm(m_services, m_dokKirjad, owner, GetDataSet());
    };
}

// --- the edit window --------------------------------------------------------------------

const QStringList& TfmEKirjaVorm::tagFields() {
    // The order is a contract: button number n belongs to entry n - 1. Entries 1-3 are texts, 4-6
    // subjects, and 7-12 repeat this for private persons. Moving an entry would bind edits to the
    // wrong fields.
    static const QStringList fields{
        QStringLiteral("TEKST_KIRJAL"),         QStringLiteral("TEKST_KIRJAL_2"),
        QStringLiteral("TEKST_KIRJAL_3"),       QStringLiteral("KIRJA_PEALKIRI"),
        QStringLiteral("KIRJA_PEALKIRI_2"),     QStringLiteral("KIRJA_PEALKIRI_3"),
        QStringLiteral("TEKST_KIRJAL_ERA"),     QStringLiteral("TEKST_KIRJAL_ERA_2"),
        QStringLiteral("TEKST_KIRJAL_ERA_3"),   QStringLiteral("KIRJA_PEALKIRI_ERA"),
        QStringLiteral("KIRJA_PEALKIRI_ERA_2"), QStringLiteral("KIRJA_PEALKIRI_ERA_3")};
    return fields;
}

TfmEKirjaVorm::TfmEKirjaVorm(zq::ui::TWindowServices& services, zq::ledger::doklog::TdmDokKirjad& dokKirjad,
                             QWidget* owner, zq::db::DataSet* dataSet)
    : TfmDataEditForm(owner, dataSet, false)
    , m_services(services)
    , m_dokKirjad(dokKirjad) {
    setObjectName(QStringLiteral("fmEKirjaVorm"));
    setWindowTitle(_("E-kirja vorm"));
    auto* layout = new QVBoxLayout(Panel1);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // Builds one labelled edit and binds it to a field of the form's record. Captions and hints
    // are decoded as UTF-8 because they hold Estonian letters, while object and field names are
    // plain ASCII.
    const auto edit = [&](const char* name, const char* label, const char* field, const char* hint) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        if (hint)
            e->setToolTip(_(QString::fromUtf8(hint)));
        form->addRow(_(QString::fromUtf8(label)), e);
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
        return e;
    };
    const auto check = [&](const char* name, const char* label, const char* field, const char* hint) {
        auto* box = new QCheckBox(_(QString::fromUtf8(label)), Panel1);
        box->setObjectName(QString::fromLatin1(name));
        if (hint)
            box->setToolTip(_(QString::fromUtf8(hint)));
        form->addRow(QString(), box);
        // A ticked box is stored as "1" and an unticked one as "0".
        m_controls.bind(box, MainDataSource, QString::fromLatin1(field), QStringLiteral("1"),
                        QStringLiteral("0"));
    };
    edit("edNimi", "Nimetus:", "E_KIRJA_VORM_NIMI", nullptr);
    check("cbAktiivne", "On aktiivne", "E_KIRJA_VORM_AKTIIVNE", nullptr);
    edit("edKasutaja", "Kasutaja:", "E_KIRJA_VORM_KASUTAJA",
         "Kasutaja kood, kellele lubatud (kui määramata, siis lubatud kõigile kasutajatele)");
    edit("edSaajaEPost", "Saaja e-posti aadress:", "SAAJA_E_POST", "Konkreetse saaja korral e-posti aadress");
    check("cbVaikimisi", "Vaikimisi käsitsisaatmisel", "KASUTA_VAIKIMISI",
          "Kasuta vaikimisi käsitsisaatmisel");
    check("cbMassSaatmisel", "Vaikimisi mass-saatmisel", "KASUTA_MASS_SAATMISEL",
          "Kasuta vaikimisi mass-saatmisel");

    // The bound types are shown, changed only through the link editor.
    auto* links = new QHBoxLayout;
    auto* tehLiigid = new QLineEdit(Panel1);
    tehLiigid->setObjectName(QStringLiteral("DBEditBtn1"));
    // The edit only displays the field; the links themselves are kept as rows of another data set,
    // which the button opens.
    tehLiigid->setReadOnly(true);
    m_controls.bind(tehLiigid, MainDataSource, QStringLiteral("TEH_LIIGID"));
    auto* linkButton = new QToolButton(Panel1);
    linkButton->setObjectName(QStringLiteral("DBEditBtn1Btn"));
    linkButton->setText(QStringLiteral("..."));
    zq::ui::connectGuarded(linkButton, &QToolButton::clicked, this, [this] { DBEditBtn1BtnClick(); });
    links->addWidget(tehLiigid);
    links->addWidget(linkButton);
    form->addRow(_("Seotud tehinguliigid:"), links);

    m_tagMenu = new QMenu(this);
    m_tagMenu->setObjectName(QStringLiteral("pmTags"));
    // Both lists get their full length now, filled with null, because buildLanguagePages assigns
    // by index and not in rising order.
    for (int i = 0; i < tagFields().size(); ++i) {
        m_tagEdits << nullptr;
        m_tagButtons << nullptr;
    }
    buildLanguagePages(Panel1);
    // The page builder returns nothing, so its outer tab widget is fetched by object name; the
    // name here must match the one set there. The stretch of 1 gives the tabs the spare height.
    layout->addWidget(Panel1->findChild<QTabWidget*>(QStringLiteral("pcKeeled")), 1);
}

// Makes three language tabs with two tabs each, for companies and for private persons. Each of the
// six pages holds a subject, a text and a tag button for both, which accounts for the twelve
// numbers.
void TfmEKirjaVorm::buildLanguagePages(QWidget* parent) {
    auto* languages = new QTabWidget(parent);
    languages->setObjectName(QStringLiteral("pcKeeled"));
    const char* const languageCaptions[] = {"Põhikeeles", "Teises keeles", "Kolmandas keeles"};
    const char* const kindCaptions[] = {"Üldine (firmadele)", "Eraisikutele (kui erineb üldisest)"};
    for (int lang = 0; lang < 3; ++lang) {
        auto* kinds = new QTabWidget(languages);
        kinds->setObjectName(QStringLiteral("pcKeel%1").arg(lang + 1));
        for (int era = 0; era < 2; ++era) {
            auto* page = new QWidget(kinds);
            auto* grid = new QGridLayout(page);
            // Numbering of the buttons: texts 1-3, subjects 4-6, then the
            // same for private persons from 7.
            const int textNo = era * 6 + lang + 1;
            // For the second language and private persons, lang is 1 and era is 1: the text gets 6
            // + 1 + 1 = 8, the field TEKST_KIRJAL_ERA_2, and the subject 6 + 1 + 4 = 11, the field
            // KIRJA_PEALKIRI_ERA_2.
            const int subjectNo = era * 6 + lang + 4;
            auto* subject = new QLineEdit(page);
            auto* text = new QPlainTextEdit(page);
            text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            const QString subjectField = tagFields()[subjectNo - 1];
            const QString textField = tagFields()[textNo - 1];
            subject->setObjectName(QStringLiteral("ed") + subjectField);
            text->setObjectName(QStringLiteral("me") + textField);
            m_controls.bind(subject, MainDataSource, subjectField);
            m_controls.bind(text, MainDataSource, textField);
            // Numbers start from 1 and the lists from 0. DoAddTagFromMenu later uses the same
            // shift to find the edit.
            m_tagEdits[subjectNo - 1] = subject;
            m_tagEdits[textNo - 1] = text;
            const auto button = [&](int no, const char* hint) {
                auto* b = new QToolButton(page);
                b->setObjectName(QStringLiteral("bAddTag%1").arg(no));
                b->setText(QStringLiteral("..."));
                b->setToolTip(_(QString::fromUtf8(hint)));
                // The number is copied into the handler, since the click comes after this function
                // and its variables are gone.
                zq::ui::connectGuarded(b, &QToolButton::clicked, this,
                                       [this, no] { bTekstKirjalAddTagClick(no); });
                m_tagButtons[no - 1] = b;
                return b;
            };
            grid->addWidget(new QLabel(_("E-kirja pealkiri (subject):"), page), 0, 0, 1, 2);
            grid->addWidget(subject, 1, 0);
            grid->addWidget(button(subjectNo, "Lisa pealkirjale andmeväli"), 1, 1);
            grid->addWidget(new QLabel(_("E-kirja sisu:"), page), 2, 0, 1, 2);
            grid->addWidget(text, 3, 0);
            grid->addWidget(button(textNo, "Lisa kirja tekstile andmeväli"), 3, 1, Qt::AlignTop);
            // The text's row takes all the extra height, so the subject stays one line high.
            grid->setRowStretch(3, 1);
            kinds->addTab(page, _(QString::fromUtf8(kindCaptions[era])));
        }
        languages->addTab(kinds, _(QString::fromUtf8(languageCaptions[lang])));
    }
}

void TfmEKirjaVorm::showEvent(QShowEvent* event) {
    TfmDataEditForm::showEvent(event);
    // A show event can come more than once, for example after the window was hidden; FormShow does
    // its work only the first time.
    zq::ui::runGuarded([this] { FormShow(); });
}

// The placeholder menu: one submenu per group, an item per name (caption
// before "=", hint after it), "-" a separator.
void TfmEKirjaVorm::FormShow() {
    // Both the show event and the tag buttons call this. Without the test each call would add the
    // three submenus again.
    if (m_menuBuilt)
        return;
    m_menuBuilt = true;
    using zq::ledger::doklog::TdmDokKirjad;
    const struct {
        const char* caption;
        void (*fill)(QStringList&);
    } groups[] = {{"Dokument", &TdmDokKirjad::AddDokTags},
                  {"Oma firma", &TdmDokKirjad::AddFirmaTags},
                  {"Aktiivne kasutaja", &TdmDokKirjad::AddKasutajaTags}};
    for (const auto& g : groups) {
        QStringList names;
        g.fill(names);
        QMenu* sub = m_tagMenu->addMenu(_(QString::fromUtf8(g.caption)));
        for (const QString& line : names) {
            if (line == QStringLiteral("-")) {
                sub->addSeparator();
                continue;
            }
            // Only the first "=" divides the line: "A=B=C" gives the caption A and the hint B=C. A
            // line without one is all caption.
            const int eq = line.indexOf(u'=');
            QAction* item = sub->addAction(eq < 0 ? line : line.left(eq));
            if (eq >= 0)
                item->setToolTip(line.mid(eq + 1));
            // The caption is read from the item when it is chosen, and it becomes the name inside
            // the tag.
            zq::ui::connectGuarded(item, &QAction::triggered, this,
                                   [this, item] { DoAddTagFromMenu(item->text()); });
        }
    }
}

void TfmEKirjaVorm::bTekstKirjalAddTagClick(int button) {
    // Numbers run from 1 to 12; others are ignored, which keeps the list accesses below within
    // range.
    if (button < 1 || button > tagFields().size())
        return;
    // One menu serves all the buttons and its items don't know which was pressed, so the number is
    // stored before the menu opens. popup returns at once, so a local variable would not last
    // until the choice.
    m_tagTarget = button;
    FormShow();
    QToolButton* b = m_tagButtons[button - 1];
    // The menu's corner is placed at the button's lower left corner, in screen coordinates as
    // popup expects.
    m_tagMenu->popup(b->mapToGlobal(QPoint(0, b->height())));
}

void TfmEKirjaVorm::DoAddTagFromMenu(const QString& caption) {
    // Until a tag button has been pressed there is no edit to insert into.
    if (m_tagTarget < 1)
        return;
    QString name = caption;
    // An ampersand in a menu caption marks the shortcut letter and is not part of the name: "A&B"
    // gives the tag <#AB#>.
    name.remove(u'&');
    const QString tag = QStringLiteral("<#") + name + QStringLiteral("#>");
    QWidget* target = m_tagEdits[m_tagTarget - 1];
    // Subjects are line edits and texts are plain text edits, so one of the two pointers is set
    // and the other is null; the code below branches on that.
    auto* edit = qobject_cast<QLineEdit*>(target);
    auto* memo = qobject_cast<QPlainTextEdit*>(target);
    // Going into edit mode shows the field again, which drops the selection
    // the tag is to replace: it is put back.
    const int lineStart = edit && edit->hasSelectedText() ? edit->selectionStart() : -1;
    const int lineLength = edit ? int(edit->selectedText().size()) : 0;
    const int lineCursor = edit ? edit->cursorPosition() : 0;
    const QTextCursor memoCursor = memo ? memo->textCursor() : QTextCursor();
    zq::db::DataSet* ds = MainDataSource->dataSet();
    // The record must be in edit mode before the widget's text changes. One already being edited
    // is left alone.
    if (ds && !ds->isEditing())
        ds->edit();
    if (edit) {
        // A start of -1 means nothing was selected, and then only the cursor is placed. With a
        // selection the tag takes its place.
        if (lineStart >= 0)
            edit->setSelection(lineStart, lineLength);
        else
            edit->setCursorPosition(lineCursor);
        zq::db::InsertPickedValue(edit, tag, false);
    } else if (memo) {
        QTextCursor cursor = memo->textCursor();
        // characterCount includes the closing paragraph mark, so the last valid position is one
        // less: for "abc" it is 4 - 1 = 3. The limit keeps the cursor inside a text that may have
        // become shorter. The anchor is set first, and KeepAnchor then stretches the selection
        // from it to the position.
        cursor.setPosition(qMin(memoCursor.anchor(), memo->document()->characterCount() - 1));
        cursor.setPosition(qMin(memoCursor.position(), memo->document()->characterCount() - 1),
                           QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        memo->setFocus();
        // insertPlainText replaces the selection, if there is one.
        memo->insertPlainText(tag);
    }
}

void TfmEKirjaVorm::DBEditBtn1BtnClick() {
    // The editor is a local modal window on the data module's link data set, so it needs no result
    // handed back here.
    TfmEKirjaVormiTehLiigid links(m_services, this, m_dokKirjad, _("Seotud tehinguliigid:"));
    links.AfterConstruction();
    links.exec();
}

// --- the link editor -----------------------------------------------------------------------

TfmEKirjaVormiTehLiigid::TfmEKirjaVormiTehLiigid(zq::ui::TWindowServices& services, QWidget* owner,
                                                 zq::ledger::doklog::TdmDokKirjad& dokKirjad,
                                                 const QString& caption)
    : TfmLihtEditList(services, owner, &dokKirjad.quEKirjaVormiTehLiigid(), caption,
                      QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("TEH_LIIK_NIMI"), QString(), false)
    , m_services(services)
    , m_dokKirjad(dokKirjad) {
    setObjectName(QStringLiteral("fmEKirjaVormiTehLiigid"));
    // Any call made by the base constructor reaches only the base version of a virtual method, so
    // the buttons are set up again here, where this class's override applies.
    SetupEditButtons();
}

void TfmEKirjaVormiTehLiigid::SetupEditButtons() {
    TfmLihtEditList::SetupEditButtons();
    // This must follow the base call, which may enable the button. A link consists of just the
    // type's code and name, so it is added or deleted, not changed.
    if (btMuuda)
        btMuuda->setEnabled(false);
}

void TfmEKirjaVormiTehLiigid::AddRecord() {
    // Types come only from the look-up service; without it nothing can be added.
    if (!m_services.dmOtsija)
        return;
    zq::ui::LookupRequest request;
    request.kind = zq::ui::lookup_kind::TehLiik;
    request.forceList = true;
    request.transaction = &m_dokKirjad.trBaasAndmed();
    const QString kood = m_services.dmOtsija->LookupByKind(request).trimmed();
    // An empty code means nothing was picked. The name is taken from the same request after the
    // look-up has run.
    if (!kood.isEmpty())
        LisaTehLiik(kood, request.name);
}

// Adds one type unless it is already linked: true when a row was added, false for a duplicate.
// AddRecord ignores the answer, so picking a linked type again changes nothing.
bool TfmEKirjaVormiTehLiigid::LisaTehLiik(const QString& kood, const QString& nimi) {
    zq::db::QueryDataSet& ds = m_dokKirjad.quEKirjaVormiTehLiigid();
    // The data set must be open before the scan, which would otherwise have no loaded rows to
    // compare with.
    if (!ds.isActive())
        ds.open();
    // Both codes are trimmed for the comparison, so a stored "AB " matches a picked "AB". Rows are
    // read by number, and the scan stops at the first match.
    for (int row = 0; row < ds.recordCount(); ++row)
        if (ds.rowValue(row, ds.fieldByName(QStringLiteral("TEH_LIIK_KOOD"))).toString().trimmed() ==
            kood.trimmed())
            return false;
    // Everything from append to post runs as one change on the data set's transaction, and the
    // code is stored trimmed, in the form the scan compares.
    zq::db::listtransaction::change(ds.transaction(), [&] {
        ds.append();
        ds.setValue(QStringLiteral("TEH_LIIK_KOOD"), kood.trimmed());
        ds.setValue(QStringLiteral("TEH_LIIK_NIMI"), nimi);
        ds.post();
    });
    return true;
}

void showEKirjaVormid(zq::ui::TWindowServices& services, zq::ledger::doklog::TdmDokKirjad& dokKirjad) {
    // The list uses the data module's own transaction, and the user's rights decide the mode. It
    // is a modal local window whose result isn't read, so choosing a row returns nothing to the
    // menu.
    TfmEKirjaVormid list(services, dokKirjad, nullptr, &dokKirjad.trBaasAndmed(), true,
                         administratorOrOwnEmployeeMode(dokKirjad.MainData()));
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers
