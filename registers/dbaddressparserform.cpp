/*
 * Splits an address text into its parts, lets the user correct them and stores them in dataset
 * columns that share one name stem. BindToField derives the column names, Prepare checks them, and
 * Execute fills the window, may analyse the text and runs the dialog. A checkbox decides whether
 * the land board search or the address parser does the analysis. On saving, btSalvestaClick writes
 * the parts and Execute then writes the recomposed full address. The row is left in edit mode for
 * the caller to post.
 */
#include "registers/dbaddressparserform.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"
#include "registers/address_services.h"
#include "registers/dlgaadrotsingmaaamet.h"
#include "registers/dmaddressparser.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using zq::db::Field;
using zq::util::EZQError;

namespace zq::registers {

namespace {

QLineEdit* partEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

TdbAddressParserForm::TdbAddressParserForm(QWidget* owner, TAddressServices& services)
    : QDialog(owner)
    , m_services(services) {
    setObjectName(QStringLiteral("dbAddressParserForm"));
    setWindowTitle(QStringLiteral("Aadressi otsing / sisestamine"));
    buildWindow();
}

TdbAddressParserForm::~TdbAddressParserForm() = default;

void TdbAddressParserForm::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    outer->addLayout(form);

    // Keeps the opening text in view while the search text below is changed, so it accepts neither
    // input nor focus.
    edInitialAddress = partEdit(this, "edInitialAddress");
    edInitialAddress->setReadOnly(true);
    edInitialAddress->setEnabled(false);
    edInitialAddress->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("Algne aadress:"), edInitialAddress);

    edFullAddressInitial = partEdit(this, "edFullAddressInitial");
    btAnalyysi = new QPushButton(QStringLiteral("Analüüsi"), this);
    btAnalyysi->setObjectName(QStringLiteral("btAnalyysi"));
    btAnalyysi->setToolTip(QStringLiteral("Otsi / Jaga aadess osadeks"));
    // It starts disabled because the search text is empty; the textChanged handler below enables
    // it once there is non-blank text.
    btAnalyysi->setEnabled(false);
    // Buttons in a dialog are auto-default. Without this, Enter in a part field could start an
    // analysis and overwrite what was typed.
    btAnalyysi->setAutoDefault(false);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(edFullAddressInitial, 1);
    searchRow->addWidget(btAnalyysi);
    form->addRow(QStringLiteral("Otsitav:"), searchRow);
    cbMaaAmetiOtsing = new QCheckBox(QStringLiteral("Kasuta Maa-ameti aadressiotsingut"), this);
    cbMaaAmetiOtsing->setObjectName(QStringLiteral("cbMaaAmetiOtsing"));
    form->addRow(QString(), cbMaaAmetiOtsing);

    edAddress_1 = partEdit(this, "edAddress_1");
    edAddress_2 = partEdit(this, "edAddress_2");
    edCity = partEdit(this, "edCity");
    edCounty = partEdit(this, "edCounty");
    edPostalCode = partEdit(this, "edPostalCode");
    edCountryCode = partEdit(this, "edCountryCode");
    edCountry = partEdit(this, "edCountry");
    form->addRow(QStringLiteral("Tänav maja [korter]:"), edAddress_1);
    form->addRow(QStringLiteral("Linnaosa / alev:"), edAddress_2);
    form->addRow(QStringLiteral("Linn / vald:"), edCity);
    form->addRow(QStringLiteral("Maakond:"), edCounty);
    form->addRow(QStringLiteral("Postiindeks:"), edPostalCode);
    edCountryCode->setFixedWidth(40);
    // The validator limits typing only; text set by code is not held back by it.
    edCountryCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]*")), edCountryCode));
    // textEdited reports only the user's edits, so the setText inside does not call this handler
    // again. setText moves the cursor to the end, hence the saved position: an "e" typed before
    // "E" leaves the cursor after the first letter.
    connect(edCountryCode, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            const int at = edCountryCode->cursorPosition();
            edCountryCode->setText(text.toUpper());
            edCountryCode->setCursorPosition(at);
        }
    });
    auto* countryRow = new QHBoxLayout;
    countryRow->addWidget(edCountryCode);
    countryRow->addWidget(edCountry, 1);
    form->addRow(QStringLiteral("Riik:"), countryRow);

    lbFullAddressFinal = new QLabel(this);
    lbFullAddressFinal->setObjectName(QStringLiteral("lbFullAddressFinal"));
    lbFullAddressFinal->setWordWrap(true);
    form->addRow(QStringLiteral("Lõplik aadress:"), lbFullAddressFinal);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btSalvesta = new QPushButton(QStringLiteral("&Salvesta"), this);
    btSalvesta->setObjectName(QStringLiteral("btSalvesta"));
    btLoobu = new QPushButton(QStringLiteral("Loobu"), this);
    btLoobu->setObjectName(QStringLiteral("btLoobu"));
    buttons->addWidget(btSalvesta);
    buttons->addWidget(btLoobu);
    outer->addLayout(buttons);

    // textChanged also fires when code sets the text, so the final address follows loading and
    // analysis as well as typing.
    for (QLineEdit* e : {edAddress_1, edAddress_2, edCity, edCounty, edPostalCode, edCountryCode, edCountry})
        connect(e, &QLineEdit::textChanged, this, &TdbAddressParserForm::recompose);
    connect(edFullAddressInitial, &QLineEdit::textChanged, this,
            [this](const QString& text) { btAnalyysi->setEnabled(!text.trimmed().isEmpty()); });
    edFullAddressInitial->installEventFilter(this);
    zq::ui::connectGuarded(btAnalyysi, &QPushButton::clicked, this, &TdbAddressParserForm::btAnalyysiClick);
    zq::ui::connectGuarded(btSalvesta, &QPushButton::clicked, this, &TdbAddressParserForm::btSalvestaClick);
    connect(btLoobu, &QPushButton::clicked, this, &QDialog::reject);
}

// A field named ADDRESS gives ADDRESS_1, ADDRESS_CITY, ADDRESS_PARSED_OK and so on. Clearing
// m_prepared makes the next Execute check the new names. Returning the form lets the calls be
// chained.
TdbAddressParserForm& TdbAddressParserForm::BindToField(Field& field) {
    const QString name = field.fieldName().trimmed();
    FullAddressField = name;
    CountryCodeField = name + QStringLiteral("_COUNTRY_CODE");
    CountryField = name + QStringLiteral("_COUNTRY");
    Address1Field = name + QStringLiteral("_1");
    Address2Field = name + QStringLiteral("_2");
    CityField = name + QStringLiteral("_CITY");
    CountyField = name + QStringLiteral("_COUNTY");
    PostalCodeField = name + QStringLiteral("_POSTALCODE");
    ParsedOkField = name + QStringLiteral("_PARSED_OK");
    m_dataSet = field.dataSet();
    m_prepared = false;
    return *this;
}

void TdbAddressParserForm::Prepare() {
    if (FullAddressField.isEmpty() || !m_dataSet)
        throw EZQError(QStringLiteral("Missing required field: FullAddressField"));
    // The fields found are discarded: the lookup is there to let a missing column fail before the
    // window opens. A part whose column name is empty is skipped here, and likewise when loading
    // and saving.
    for (const QString* name : {&FullAddressField, &CountryCodeField, &CountryField, &Address1Field,
                                &Address2Field, &CityField, &CountyField, &PostalCodeField, &ParsedOkField})
        if (!name->isEmpty())
            (void)m_dataSet->fieldByName(*name);
    m_prepared = true;
}

// The label, the check for an empty address and the stored value all use this result, so what is
// saved is what the user saw.
QString TdbAddressParserForm::composedAddress() const {
    return ComposeFullAddress(edCountryCode->text(), edCountry->text(), edAddress_1->text(),
                              edAddress_2->text(), edCity->text(), edCounty->text(), edPostalCode->text());
}

void TdbAddressParserForm::recompose() {
    lbFullAddressFinal->setText(composedAddress());
}

void TdbAddressParserForm::loadParts() {
    auto text = [this](const QString& name) {
        // A part without a column is set to empty text, which also clears what an earlier run left
        // in the edit.
        return name.isEmpty() ? QString() : m_dataSet->fieldByName(name).asString();
    };
    edCountryCode->setText(text(CountryCodeField));
    edCountry->setText(text(CountryField));
    edAddress_1->setText(text(Address1Field));
    edAddress_2->setText(text(Address2Field));
    edCity->setText(text(CityField));
    edCounty->setText(text(CountyField));
    edPostalCode->setText(text(PostalCodeField));
}

// Returns true only after a save. The two flags tell whether to analyse at opening, one for land
// board addresses and one for the others.
bool TdbAddressParserForm::Execute(const QString& addressText, bool analyseLandBoard, bool analyseOther) {
    if (!m_prepared)
        Prepare();
    zq::db::DataSet& ds = *m_dataSet;
    const QString countryCode =
        CountryCodeField.isEmpty() ? QString() : ds.fieldByName(CountryCodeField).asString().trimmed();
    // The address's own country code decides first. Only when it is empty does the record's
    // RIIGI_KOOD count, and an empty one is taken as EE. So an empty code with RIIGI_KOOD "FI"
    // turns the land board search off.
    bool landBoard = countryCode == u"EE";
    if (countryCode.isEmpty()) {
        const QString recordCountry = ds.fieldByName(QStringLiteral("RIIGI_KOOD")).asString().trimmed();
        landBoard = recordCountry.isEmpty() || recordCountry == u"EE";
    }
    cbMaaAmetiOtsing->setChecked(landBoard);

    const QString text = addressText.trimmed();
    // Stored parts are used only if they were saved for this very text. When the full address has
    // changed since, they no longer describe it and the text counts as not split.
    const bool alreadySplit = !ParsedOkField.isEmpty() && ds.fieldByName(ParsedOkField).asInteger() == 1 &&
                              ds.fieldByName(FullAddressField).asString().trimmed() == text;
    edInitialAddress->setText(text);
    edFullAddressInitial->setText(text);
    if (alreadySplit)
        loadParts();
    // Called directly because textChanged stays silent when no part edit has changed.
    recompose();
    // The analysis runs before exec, so the window opens with the parts already filled. Parts that
    // were just loaded are not analysed again.
    if (!alreadySplit && !text.isEmpty() && (landBoard ? analyseLandBoard : analyseOther)) {
        // A failing analysis at opening is shown, and the dialog stays shut.
        if (!zq::ui::runGuarded([this] { Analyse(); }))
            return false;
    } else if (!alreadySplit && landBoard) {
        // With nothing analysed, a land board user starts at the search text; in the other cases
        // the first part gets the focus.
        edFullAddressInitial->setFocus();
    } else {
        edAddress_1->setFocus();
    }
    if (exec() != QDialog::Accepted)
        return false;
    // This write relies on btSalvestaClick having put the row into edit mode. If the parts compose
    // to the text passed in, the field is not touched.
    const QString composed = composedAddress();
    if (composed != text)
        ds.fieldByName(FullAddressField).setValue(composed);
    return true;
}

bool TdbAddressParserForm::searchLandBoard(const QString& text, TMaaAmetAadress& chosen) {
    TdlgAadrOtsingMaaAmet dlg(this, m_services, false, false, true, text);
    // A cancelled search leaves the caller's address as it was.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    chosen = dlg.Result;
    return true;
}

void TdbAddressParserForm::Analyse() {
    if (cbMaaAmetiOtsing->isChecked()) {
        TMaaAmetAadress a;
        // A cancelled search or a result without a street keeps the present parts.
        if (!searchLandBoard(edFullAddressInitial->text(), a) || a.Street.isEmpty())
            return;
        // Street "Pikk", house 5 and apartment 12 become "Pikk 5-12"; without an apartment it is
        // "Pikk 5".
        QString street = a.Street;
        if (!a.HouseNumber.isEmpty())
            street += u' ' + a.HouseNumber;
        if (!a.Apartment.isEmpty())
            street += u'-' + a.Apartment;
        edCounty->setText(a.County);
        edCity->setText(a.Municipality);
        edAddress_2->setText(a.Settlement);
        edAddress_1->setText(street);
        edPostalCode->setText(a.PostalCode);
        // Results of this search get the code EE, and the country name is emptied so that none
        // from an earlier address remains.
        edCountryCode->setText(QStringLiteral("EE"));
        edCountry->clear();
        return;
    }
    TParsedAddress a;
    {
        // The inner block limits the wait cursor to the parsing. If the parser throws, the edits
        // below are not reached and keep their text.
        zq::util::TMyHourGlass wait;
        a = m_services.dmAddressParser().ParseAddress(edFullAddressInitial->text());
    }
    // Parts the parser did not find are written as empty too, so no part of an earlier address
    // mixes with the new one.
    edAddress_1->setText(a.street);
    edAddress_2->setText(a.district);
    edCity->setText(a.city);
    edCounty->setText(a.county);
    edPostalCode->setText(a.postalCode);
    edCountryCode->setText(a.countryCode);
    edCountry->setText(a.country);
}

void TdbAddressParserForm::btAnalyysiClick() {
    Analyse();
    if (edFullAddressInitial->text().trimmed().isEmpty())
        edFullAddressInitial->setFocus();
    else
        edAddress_1->setFocus();
}

bool TdbAddressParserForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edFullAddressInitial && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter is consumed even while the button is disabled; passed on, it could press the
        // dialog's default button and save. With Shift, Ctrl or Alt the key goes on as usual.
        if (enter && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            if (btAnalyysi->isEnabled())
                zq::ui::runGuarded([this] { btAnalyysiClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TdbAddressParserForm::btSalvestaClick() {
    // Asks only when the parts are empty but search text remains, a sign that it was never
    // analysed. If both are empty, the address is cleared without a question.
    if (composedAddress().trimmed().isEmpty() && !edFullAddressInitial->text().trimmed().isEmpty() &&
        !zq::util::getUserDialogs().askOkCancel(QStringLiteral("Tühjendame aadressi?"),
                                                QStringLiteral("Kinnita"), zq::util::DialogAnswer::Cancel))
        return;
    zq::db::DataSet& ds = *m_dataSet;
    // Remembers whether the caller was already editing, so that a failure cancels only an edit
    // begun here and leaves the caller's other changes alone.
    const bool wasEditing = ds.isEditing();
    try {
        if (!wasEditing)
            ds.edit();
        auto write = [&ds](const QString& name, const QString& value) {
            if (!name.isEmpty())
                ds.fieldByName(name).setValue(value);
        };
        if (!CountryCodeField.isEmpty())
            ds.fieldByName(CountryCodeField).setText(edCountryCode->text());
        write(CountryField, edCountry->text());
        write(Address1Field, edAddress_1->text());
        write(Address2Field, edAddress_2->text());
        write(CityField, edCity->text());
        write(CountyField, edCounty->text());
        write(PostalCodeField, edPostalCode->text());
        // With this mark and an unchanged full address, the next Execute loads these parts instead
        // of analysing the text.
        if (!ParsedOkField.isEmpty())
            ds.fieldByName(ParsedOkField).setValue(1);
    } catch (...) {
        if (!wasEditing && ds.isEditing())
            ds.cancel();
        // Passing the error on skips accept, so the dialog stays open with the typed parts.
        throw;
    }
    accept();
}

} // namespace zq::registers
