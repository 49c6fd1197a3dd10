#pragma once
// The data grids of the system: a read-only table model over an open query. Without columns of its
// own the grid shows every field of the query under its name; once columns are added it shows just
// those, each bound to a field by name (case ignored) with its title, width and display format.
// Values are formatted as pt-BR in code: "1.234,56", "31/12/2024", "31/12/2024 08:05", "08:05",
// "Sim"/"Não". The query is not owned; after it is reopened the owner calls atualiza(). A query read
// a page at a time (Query::setPaging) shows the rows read, and reads the next page as the grid
// scrolls down to them.
#include "platform/ui/GridColumnFormat.h"

#include <QAbstractTableModel>
#include <QString>
#include <vector>

class QTableView;

namespace qrv::db {
class Query;
}

namespace qrv::ui {

// The text a grid cell shows for `valor` in `formato`. Null is the empty text; an unformatted
// date-time shows as dd/mm/yyyy (with hh:nn:ss when it has a time), anything else as its text.
QString textoDaCelula(const QVariant& valor, TFormatoColunaDbGrid formato);

struct ColunaDaGrade {
    QString campo;
    QString titulo;
    int largura = 64;
    TFormatoColunaDbGrid formato = TSemFormato;
};

class ModeloConsulta : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloConsulta(qrv::db::Query& consulta, QObject* parent = nullptr);

    qrv::db::Query& consulta() const { return m_consulta; }
    // Shows the query's current rows again (after it was closed and reopened).
    void atualiza();

    // Appends a column bound to `campo`; the query must be open and hold the field (DbError
    // otherwise). Returns the column's index.
    int adicionaColuna(const QString& campo, const QString& titulo, int largura, TFormatoColunaDbGrid formato);
    // Back to showing every field of the query.
    void limpaColunas();
    const std::vector<ColunaDaGrade>& colunas() const { return m_colunas; }
    // Grid column showing `campo`, -1 when none.
    int colunaDoCampo(const QString& campo) const;
    // Field of the query shown in grid column `coluna`, -1 when none.
    int campoDaColuna(int coluna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TFormatoColunaDbGrid formatoDaColuna(int coluna) const;

    qrv::db::Query& m_consulta;
    std::vector<ColunaDaGrade> m_colunas;
};

// Makes `grade` the read-only, whole-row grid of `consulta`: the grid's current row is the query's
// current row, and column widths survive every atualiza(). Returns the model (owned by the grid).
ModeloConsulta* ligaGrade(QTableView& grade, qrv::db::Query& consulta);
// The model of a grid bound by ligaGrade, nullptr for any other grid.
ModeloConsulta* modeloDaGrade(const QTableView& grade);

}  // namespace qrv::ui
