/*
 * Walks the rows in order for a gem id and gives a pointer into the table itself.
 */
#include "data/tables/TableGemDisassemble.h"

QORVEL_TABLE(TableGemDisassemble, 5, "GemDisassemble.json")

const Qorvel::GemDisassembleData* TableGemDisassemble::GetGemDisassembleData(int id) const {
    for (const Qorvel::GemDisassembleData& row : data) {
        if (row.Id == id) {
            return &row;
        }
    }
    return nullptr;
}
