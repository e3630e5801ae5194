// The gazetteer's found addresses as a tree of addresses and their
// apartments, and the chosen address read from it.
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "registers/dmaadrotsingmaaamet.h"

namespace zq::registers {

namespace {

const QString kLevel = QStringLiteral("level");
const QString kId = QStringLiteral("id");
const QString kParentId = QStringLiteral("parent_id");
// The flat list's own bookkeeping, not an address field.
const QString kRowNo = QStringLiteral("rea_nr");
// The detail table's field; in the tree its value goes into kort_nr.
const QString kApartmentNo = QStringLiteral("KorteriNr");

} // namespace

// Copies the flat list's fields with their labels and visibility, so rebuildTree can match them by
// name. Needs m_result to have its fields already.
void TdmAadrOtsingMaaAmet::createTree() {
    m_tree = std::make_unique<zq::db::MemDataSet>();
    m_tree->setObjectName(QStringLiteral("cdsResultTree"));
    for (int i = 0; i < m_result->fieldCount(); ++i) {
        const zq::db::Field* f = m_result->field(i);
        if (f->fieldName() == kRowNo)
            continue;
        zq::db::Field& copy = m_tree->addField(f->fieldName(), f->dataType(), f->size());
        copy.setDisplayLabel(f->displayLabel());
        copy.setVisible(f->isVisible());
    }
    for (const QString& name : {kLevel, kId, kParentId})
        m_tree->addField(name, zq::db::FieldType::Integer).setVisible(false);
    m_tree->open();
}

// Walks the flat list and, for each address, its linked apartments, so the detail must be attached
// to its master source. One counter numbers both levels: an address with two apartments takes 1,
// they take 2 and 3, and the next address takes 4.
void TdmAadrOtsingMaaAmet::rebuildTree() {
    m_tree->emptyTable();
    int nextId = 0;
    m_result->first();
    while (!m_result->eof()) {
        const int addressId = ++nextId;
        m_tree->append();
        for (int i = 0; i < m_tree->fieldCount(); ++i) {
            zq::db::Field* f = m_tree->field(i);
            // level, id and parent_id have no counterpart in the flat list; they are skipped here
            // and set below.
            if (const zq::db::Field* from = m_result->findField(f->fieldName()))
                f->setValue(from->value());
        }
        m_tree->setValue(kLevel, 0);
        m_tree->setValue(kId, addressId);
        m_tree->setValue(kParentId, 0);
        m_tree->post();
        // The detail follows the flat list's current row.
        m_apartments->first();
        while (!m_apartments->eof()) {
            const QString apartment = m_apartments->value(kApartmentNo).toString();
            m_tree->append();
            m_tree->setValue(kLevel, 1);
            m_tree->setValue(kId, ++nextId);
            m_tree->setValue(kParentId, addressId);
            // An apartment row carries only its number and label; the other address fields stay
            // unset, which is why GetValitudAadress goes back to the address row.
            m_tree->setValue(QStringLiteral("kort_nr"), apartment);
            m_tree->setValue(QStringLiteral("AadrNaita"), QString(QStringLiteral("korter ") + apartment));
            m_tree->post();
            m_apartments->next();
        }
        m_result->next();
    }
    m_tree->first();
}

TMaaAmetAadress TdmAadrOtsingMaaAmet::GetValitudAadress(bool fromTree, bool lookUpPostalCode,
                                                        const QString& chosenApartment) {
    zq::db::MemDataSet* ds = fromTree ? m_tree.get() : m_result.get();
    if (!ds || ds->isEmpty())
        return {};
    // fromTree is tested first because the flat list has no parent_id field. A parent_id of 0
    // marks an address row.
    if (!fromTree || ds->value(kParentId).toInt() <= 0)
        return addressOf(*ds, false, lookUpPostalCode, chosenApartment);
    // An apartment row: its apartment, the rest from its address row.
    const QString own = ds->value(QStringLiteral("kort_nr")).toString();
    // Read before locate moves the tree; afterwards kort_nr would be the address row's.
    const QString apartment = own.isEmpty() ? chosenApartment : own;
    ds->locate(kId, ds->value(kParentId));
    return addressOf(*ds, true, lookUpPostalCode, apartment);
}

} // namespace zq::registers
