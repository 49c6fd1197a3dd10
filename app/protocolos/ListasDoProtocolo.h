#pragma once
// The lists that the protocol register and the list of concluded and rejected protocols show alike:
// a protocol's history (date, text, user and the asset tag of the equipment handled), and the widths
// of their columns.
#include <initializer_list>

class QTreeWidget;
class QWidget;

namespace qrv::protocolos {

// Fills `lista` (columns "Data", "Descrição", "Usuário", "Nº Equip") with the protocol's history in
// date order. Each item keeps idHistorico as its key; the user column keeps idUsuario and the
// equipment column idEquipamento (0 when none) under the key role.
void MontaHistoricoDoProtocolo(QTreeWidget& lista, int idProtocolo);

// The width of a column of dates and times in `lista`: `largura`, or what the list's font needs to show
// "dd/mm/yyyy hh:nn" (with seconds when asked) whole.
int LarguraDaColunaDeData(const QWidget& lista, int largura, bool comSegundos = false);

// Sets the widths of the list's columns, from the first; a date column takes LarguraDaColunaDeData.
void DefineLarguras(QTreeWidget& lista, std::initializer_list<int> larguras);

}  // namespace qrv::protocolos
