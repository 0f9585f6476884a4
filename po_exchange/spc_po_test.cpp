#include "po_exchange/spc_po.h"
