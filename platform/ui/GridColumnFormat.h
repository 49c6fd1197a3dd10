#pragma once
// Display formats of grid columns (values as the system stores them); the grid model
// (ModeloConsulta.h) applies them.

namespace qrv::ui {

enum TFormatoColunaDbGrid : int {
    TSemFormato = 0,
    TFloatColumn = 1,      // #,##0.00
    TDateColumn = 2,       // dd/mm/yyyy
    TDateTimeColumn = 3,   // dd/mm/yyyy hh:nn
    TTimeColumn = 4,       // hh:nn
    TBooleanColumn = 5,    // Sim;Não
};

}  // namespace qrv::ui
