#include "po_exchange/translation_checks.h"
