/*
 * Supplies the do-nothing behaviour of a plain line, which reads and writes no bytes and shows
 * "###" for a cell.
 */
#include "finance/statements/arurida.h"

namespace zq::statements {

TAruRida::TAruRida(TAruMaster* owner)
    : m_owner(owner) {}

void TAruRida::LoadFromStream(QIODevice&) {}

void TAruRida::SaveToStream(QIODevice&) {}

QString TAruRida::GetListText() const {
    return {};
}

void TAruRida::RenumberRefs(qint32, qint32) {}

QString TAruRida::GetCellText(int) const {
    return QStringLiteral("###");
}

} // namespace zq::statements
