#pragma once
// Pick lists, list views, grid columns and search fields: free functions that keep TGeral's names
// for them (MontaCbb, not TGeral::MontaCbb). Each list item keeps its row's integer key
// (platform/ui/ItemComChave.h).
#include "platform/ui/GridColumnFormat.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTableView;
class QTreeWidget;
namespace qrv::db {
class Query;
}

using qrv::ui::TFormatoColunaDbGrid;
using enum qrv::ui::TFormatoColunaDbGrid;

// Fill a list from the rows of QRY (opened when closed), closing it afterwards when asked.
void MontaCbb(const QString& TextoPadrao, const QString& CampoChave, const QString& CampoTexto, QComboBox* CBB,
              qrv::db::Query& QRY, bool FecharQuery);
void MontaClb(const QString& CampoChave, const QString& CampoTexto, QListWidget* CLB, qrv::db::Query& QRY,
              bool LimpaCheckListAntesAdicionar, bool FecharQuery);
void MontaListBox(const QString& CampoChave, const QString& CampoTexto, QListWidget* LB, qrv::db::Query& QRY,
                  bool FecharQuery);
// Fill a list from Comando's rows (Parametros bound) after TextoPadrao when given (key 0), and choose
// the item of key Selecionada, or none when no item has it, with no change signal.
void MontaCbbDaConsulta(QComboBox* CBB, const QString& Comando, const QString& CampoChave, const QString& CampoTexto,
                        const QString& TextoPadrao, int Selecionada, const QVariantMap& Parametros = {});
// The texts of Campo of Comando's rows (Parametros bound), after "TODOS" when Todos; nothing chosen.
void CarregaCombo(QComboBox* CB, const QString& Comando, const QString& Campo, bool Todos,
                  const QVariantMap& Parametros = {});

// Keys of the chosen or ticked items; the index of a key no item has is -1 (nothing chosen, no key saved).
int CbbChave(const QComboBox* CBB);
QString CbbChaveStr(const QComboBox* CBB);
int RetornaIndexComboBox(const QComboBox* CBB, int ItemID);
int CbbIndiceDoObjeto(const QComboBox* CBB, int ID);
QString ChavesClb(const QListWidget* CLB);
QString ChavesLsv(const QTreeWidget* LSV);
// Four lines over the ticked items from Indice on: keys, texts, "1" when none or all are ticked
// (else "0"), texts in single quotes.
QStringList RetornaValoresCheckList(const QListWidget* clb, int Indice);
QString RetornaValoresListView(const QTreeWidget* lsv, int Indice, bool flVerificaSeMarcado, const QString& Delimitador);
int ListView_GetColumnIndex(const QTreeWidget* LSV, const QString& ColumnCaption);
// Sorts the list view by the clicked column: ascending, then descending, then ascending, ...
// (ligaOrdenacaoPorColuna in platform/ui/OrdenacaoDeLista.h binds it to the header clicks).
void ListViewColumnClick(QTreeWidget* ListView, int Column);

// Grid columns: the grid must be bound to an open query (qrv::ui::ligaGrade).
void AdicionaColuna(const QString& Campo, const QString& Titulo, int Tamanho, QTableView* Grid,
                    TFormatoColunaDbGrid Formato);
void AdicionaColuna(const QString& Campo, const QString& Titulo, int Tamanho, QTableView* Grid, int TipoFormato);

// Makes an edit and its search button one search field: the button inside the edit's right end,
// Enter clicks it, an empty edit shows "Pressione Enter para pesquisar..." while focused.
void BtnEdit(QLineEdit* Edit, QAbstractButton* Botao);
