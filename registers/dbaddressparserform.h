#pragma once

#include "registers/dmaadrotsingmaaamet.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zq::db {
class DataSet;
class Field;
} // namespace zq::db

namespace zq::registers {

class TAddressServices;

// "Aadressi otsing / sisestamine": splits one address column of a record
// into its parts, through the land board's search for Estonian addresses or
// the geocoding services for the rest, lets the user correct every part and
// writes the parts into the record's companion columns and the composed
// address into the column itself. The record stays in edit mode: the caller
// saves it.
class TdbAddressParserForm : public QDialog {
    Q_OBJECT
public:
    TdbAddressParserForm(QWidget* owner, TAddressServices& services);
    ~TdbAddressParserForm() override;

    // The column names from the address column's name (AADR: AADR_1,
    // AADR_CITY ...) and its dataset; the dialog is no longer prepared.
    TdbAddressParserForm& BindToField(zq::db::Field& field);
    // Looks the columns up in the dataset; throws for a missing one.
    void Prepare();
    // Shows the dialog for the text; true when the user saved. The flags ask
    // for an analysis at opening, one for land-board addresses and one for
    // the others.
    bool Execute(const QString& addressText, bool analyseLandBoard, bool analyseOther);

    QString FullAddressField;
    QString CountryCodeField;
    QString CountryField;
    QString Address1Field;
    QString Address2Field;
    QString CityField;
    QString CountyField;
    QString PostalCodeField;
    QString ParsedOkField;

    // The composed one-line address of the parts on display.
    QString composedAddress() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The land board's search for the text; true with the chosen address
    // when the user took one.
    virtual bool searchLandBoard(const QString& text, TMaaAmetAadress& chosen);

private:
    void buildWindow();
    void Analyse();
    void btAnalyysiClick();
    void btSalvestaClick();
    void recompose();
    void loadParts();

    TAddressServices& m_services;
    QPointer<zq::db::DataSet> m_dataSet;
    bool m_prepared = false;
    QLineEdit* edInitialAddress = nullptr;
    QLineEdit* edFullAddressInitial = nullptr;
    QPushButton* btAnalyysi = nullptr;
    QCheckBox* cbMaaAmetiOtsing = nullptr;
    QLineEdit* edAddress_1 = nullptr;
    QLineEdit* edAddress_2 = nullptr;
    QLineEdit* edCity = nullptr;
    QLineEdit* edCounty = nullptr;
    QLineEdit* edPostalCode = nullptr;
    QLineEdit* edCountryCode = nullptr;
    QLineEdit* edCountry = nullptr;
    QLabel* lbFullAddressFinal = nullptr;
    QPushButton* btSalvesta = nullptr;
    QPushButton* btLoobu = nullptr;
};

} // namespace zq::registers
