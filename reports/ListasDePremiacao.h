#pragma once
// Filter lists of the award reports: the active companies and the payroll employees.
class QComboBox;
class QListWidget;
class QString;

namespace qrv::relatorios {
// The active companies (tbgEmpresa, flDesativado 0) by corporate name, after `primeiro` (key 0).
void MontaEmpresasAtivas(QComboBox* cbb, const QString& primeiro);
// Every employee with a latest career (dbFolha.vwUltimaCarreiraFuncionario), once, by name.
void MontaFuncionariosDaFolha(QListWidget* clb);
// Every branch, by name (the write-off branches).
void MontaTodasAsFiliais(QListWidget* clb);
}  // namespace qrv::relatorios
