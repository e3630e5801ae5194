#include "core/util/translation.h"

QString _(const QString& text) { return text; }
