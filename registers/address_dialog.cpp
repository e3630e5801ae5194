/*
 * Runs the address form for one field over the shared register services; the field is bound before
 * its text starts the search.
 */
#include "registers/address_dialog.h"

#include "core/db/field.h"
#include "registers/dbaddressparserform.h"

namespace zq::registers {

bool TAddressParserDialog::EditAddress(QWidget* owner, zq::db::Field& field, bool analyseLandBoard,
                                       bool analyseOther) {
    TdbAddressParserForm form(owner, m_services);
    form.BindToField(field).Prepare();
    return form.Execute(field.asString(), analyseLandBoard, analyseOther);
}

} // namespace zq::registers
