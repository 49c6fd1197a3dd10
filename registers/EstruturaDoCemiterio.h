#pragma once
// What the windows of the cemetery structure (places, sectors, blocks, plots, drawers, the plot
// locator and the series window) share: the labels of a vertical place, the place lists, the
// sector and block pickers and the order of codes.
#include <QString>
#include <QVariantMap>
#include <optional>

class QComboBox;
namespace qrv::db {
class Query;
}

namespace qrv::registers {

// In a vertical place the sector and block levels are shown as wing and block.
QString RotuloDoSetor(bool vertical);   // "Cód. Setor" / "Cód. ALA"
QString RotuloDaQuadra(bool vertical);  // "Cód. Quadra" / "Cód. Bloco"

// The letters a to z raised to upper case, every other character as it is ("Cód. Setor" becomes
// "CóD. SETOR"), as the pickers' titles show a label.
QString MaiusculasDeAaZ(const QString& texto);

// Codes in the order a reader expects of them: shorter first, then alphabetical, so numbered plots
// come 1, 2, ..., 10 and not 1, 10, 2. SQL for an ORDER BY of `coluna`.
QString OrdemDoCodigo(const QString& coluna);

// The place list of the sector and block registers: idLocal, nmLocal and flVertical of every place
// by name, opened into `qryLocal` (left open) and laid into `cbbLocal` after the item `primeiro`.
void MontaLocais(qrv::db::Query& qryLocal, QComboBox* cbbLocal, const QString& primeiro);
// Whether the place `idLocal` of `qryLocal` is vertical (false for none or an unknown place).
bool LocalVertical(qrv::db::Query& qryLocal, int idLocal);

// One row picked in the pick-one list.
struct Escolha {
    int chave = 0;
    QString codigo;  // trimmed
};
// The pick-one list (TfrmMontaListBox) titled `titulo`, over the key and code columns of `sql`
// (`valores` bound), typing filtering the codes. Nothing when it is cancelled.
std::optional<Escolha> EscolheNaLista(const QString& titulo, const QString& sql, const QVariantMap& valores,
                                      const QString& campoChave, const QString& campoCodigo);
// The sectors of a place and the blocks of a sector, by code.
std::optional<Escolha> EscolheSetor(const QString& titulo, int idLocal);
std::optional<Escolha> EscolheQuadra(const QString& titulo, int idSetor);

// "Cód.: " + plot code + " Setor: " + sector code + " Quadra: " + block code of `idJazigo` (codes
// trimmed), empty when there is no such plot.
QString TextoDoJazigo(int idJazigo);

}  // namespace qrv::registers
