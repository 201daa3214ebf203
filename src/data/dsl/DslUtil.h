#pragma once
// The table-cell language: calls (CallTerm.h), text primitives and separators (CellText.h), key:value
// maps (CellMap.h), YAML cells (YamlCell.h), the logged shape of a failed cell (CellLog.h) and the
// base of parsed terms (DslBase.h). Domain parsers build on these and log their own failures; none
// lets a failure reach the code that asked for the cell.

#include "data/dsl/CallTerm.h"
#include "data/dsl/CellLog.h"
#include "data/dsl/CellMap.h"
#include "data/dsl/CellText.h"
#include "data/dsl/DslBase.h"
#include "data/dsl/YamlCell.h"
