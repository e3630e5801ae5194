#pragma once

#include "registers/service_hosts.h"

#include <QObject>
#include <QString>

#include <memory>

namespace zq::db {
class DataSet;
class DataSource;
class MemDataSet;
} // namespace zq::db

namespace zq::registers {

// The parts of the address chosen from the gazetteer's list.
struct TMaaAmetAadress {
    QString County;
    QString Municipality;
    QString Settlement;
    QString Street; // street, or the place's own name when it has no street
    QString HouseNumber;
    QString Apartment;
    QString PostalCode;
    QString DisplayText;
    QString CadastralUnit;
};

// The land board's address gazetteer: a typed Estonian address is searched,
// the found addresses become the flat list cdsResult (one row per address,
// its apartments in the detail cdsResultKorterid), and the chosen row is
// read back split into its official parts, with its postal code from the
// land board's map service when asked. The last successful search is kept:
// asking again with the same text and options makes no request.
class TdmAadrOtsingMaaAmet : public QObject {
    Q_OBJECT
public:
    explicit TdmAadrOtsingMaaAmet(TOutsideServiceHosts hosts = {}, QObject* parent = nullptr);
    ~TdmAadrOtsingMaaAmet() override;

    // The flat list of the addresses found (current row on the first), or
    // nullptr when the text is empty or nothing came back. A negative history
    // value sends no history key; an empty kinds list no kinds key. A
    // transport failure or the service's own error text is thrown; a reply
    // without an address list throws "Bad JSON". rawAnswer, when given, gets
    // the reply as it came.
    zq::db::MemDataSet* OtsiAadressid(const QString& text, bool uniqueOnly, QString* rawAnswer, int history,
                                      const QString& features);

    // The parts of the flat list's current row. chosenApartment is the
    // apartment the user picked, kept unless the row is an apartment itself.
    // With lookUpPostalCode (or when the search text carried a postal code)
    // the postal code is asked from the map service.
    TMaaAmetAadress GetValitudAadress(bool lookUpPostalCode, const QString& chosenApartment);
    // The same from the current row of the tree (fromTree) or of the flat
    // list. An apartment row of the tree gives its apartment; the tree then
    // moves to its address row, whose fields give the rest.
    TMaaAmetAadress GetValitudAadress(bool fromTree, bool lookUpPostalCode, const QString& chosenApartment);

    // The postal code of an address identifier, empty when the answer is no
    // code.
    QString GetPostiindeks(const QString& addressId, QString* rawAnswer = nullptr);

    zq::db::MemDataSet* cdsResult() const { return m_result.get(); }
    zq::db::MemDataSet* cdsResultKorterid() const { return m_apartments.get(); }
    // The found addresses as a two-level tree: each address (level 0,
    // parent_id 0) followed by its apartments (level 1, parent_id the
    // address row's id), ids 1, 2, 3 ... in the order the rows were added.
    // Rebuilt after every search that found something.
    zq::db::MemDataSet* cdsResultTree() const { return m_tree.get(); }
    // The postal code found in the last search text; empty when none.
    const QString& typedPostalCode() const { return m_typedPostalCode; }

private:
    void createDataSets();
    int runSearch(const QString& text, bool uniqueOnly, QString* rawAnswer, int history,
                  const QString& features);
    void forgetCache();
    void createTree();
    void rebuildTree();
    // The parts of the current row of ds; treeRow tells an apartment row of
    // the tree (whose address row must then be current in ds).
    TMaaAmetAadress addressOf(zq::db::DataSet& ds, bool apartmentRow, bool lookUpPostalCode,
                              const QString& chosenApartment);

    TOutsideServiceHosts m_hosts;
    std::unique_ptr<zq::db::MemDataSet> m_result;
    std::unique_ptr<zq::db::MemDataSet> m_apartments;
    std::unique_ptr<zq::db::MemDataSet> m_tree;
    zq::db::DataSource* m_resultSource = nullptr;
    QString m_lastText;
    bool m_lastUnique = false;
    QString m_lastFeatures;
    int m_lastHistory = -1;
    bool m_haveCache = false;
    QString m_typedPostalCode;
    int m_nextRowNo = 0;
};

// Takes the postal code (five digits, the first not 0) out of a search text.
void SplitPostiindeks(const QString& text, QString& postalCode, QString& rest);
// The comma-separated parts trimmed, empty ones dropped, in reverse order.
QString ReverseAddressParts(const QString& text);

} // namespace zq::registers
