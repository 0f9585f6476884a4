#include "po_exchange/po_file.h"
