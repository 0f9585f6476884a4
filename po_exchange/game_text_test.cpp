#include "po_exchange/game_text.h"
