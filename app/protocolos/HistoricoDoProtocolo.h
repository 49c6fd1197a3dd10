#pragma once
// The history list of a help-desk protocol, shown alike by the protocol register and by the list of
// concluded and rejected protocols: date, text, user and the asset tag of the equipment handled.
class QTreeWidget;

// Fills `lista` (columns "Data", "Descrição", "Usuário", "Nº Equip") with the protocol's history in
// date order. Each item keeps idHistorico as its key; the user column keeps idUsuario and the
// equipment column idEquipamento (0 when none) under the key role.
void MontaHistoricoDoProtocolo(QTreeWidget& lista, int idProtocolo);
