/*
 * Hands out one lazily built module, parentless so that the holder's unique_ptr alone owns it; its
 * Register answers 0 to any request.
 */
#include "ui/framework/firteenusereg.h"

namespace zq::ui {

TdmFirTeenuseReg::TdmFirTeenuseReg(QObject* owner)
    : QObject(owner) {
    setObjectName(QStringLiteral("dmFirTeenuseReg"));
}

int TdmFirTeenuseReg::Register(const TRegTeenusData& /*request*/) {
    return 0;
}

TdmFirTeenuseReg& TFirTeenuseRegHolder::GetFirTeenuseReg() {
    if (!m_module)
        m_module = std::make_unique<TdmFirTeenuseReg>();
    return *m_module;
}

} // namespace zq::ui
