#include "po_exchange/po_update.h"
