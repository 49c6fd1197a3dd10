#pragma once
// The list page's box "Somente Ativos" (chkAtivos) of the registers whose records can be
// deactivated: laid beside the search boxes, ticked at start; the register reads it when it builds
// its next list query.
class QCheckBox;
class TfrmCad_SPComum;

namespace qrv::registers {
QCheckBox* AdicionaSomenteAtivos(TfrmCad_SPComum& janela);
}
