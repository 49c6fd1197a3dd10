#pragma once
// The data grids of the system: a read-only table model over an open query. Without columns of its
// own the grid shows every field of the query under its name; once columns are added it shows just
// those, each bound to a field by name (case ignored) with its title, width and display format.
// Values are formatted as pt-BR in code: "1.234,56", "31/12/2024", "31/12/2024 08:05", "08:05",
// "Sim"/"Não". The query is not owned; after it is reopened the owner calls atualiza(). A long list
// may be read a page at a time (lePorPaginas): the grid shows the rows read and reads on as it is
// scrolled down to them.
#include "platform/ui/GridColumnFormat.h"

#include <QAbstractTableModel>
#include <QString>
#include <memory>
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
    // Waits for a count still being made for it, so no connection of it outlives the list.
    ~ModeloConsulta() override;

    qrv::db::Query& consulta() const { return m_consulta; }
    // Shows the query's current rows again (after it was closed and reopened).
    void atualiza();

    // Appends a column bound to `campo`; the query must be open and hold the field (DbError
    // otherwise). Returns the column's index.
    int adicionaColuna(const QString& campo, const QString& titulo, int largura, TFormatoColunaDbGrid formato);
    // Back to showing every field of the query.
    void limpaColunas();
    const std::vector<ColunaDaGrade>& colunas() const { return m_colunas; }
    // Field of the query shown in grid column `coluna`, -1 when none.
    int campoDaColuna(int coluna) const;

    // A long list read a page at a time, so its first rows show at once and memory holds only the
    // rows scrolled through. The owner limits the rows of the query's text (which must order them
    // completely) with kLimiteDaPagina, at its end or in a derived table it orders, and calls this
    // after binding its values; `contagem` is a statement whose one value is the number of rows of
    // the text, with the same parameters. The first open() reads `linhasPorPagina` rows; atualiza()
    // shows them and learns the list's length: from that reading when it fell short of its page,
    // else by the count, made on a connection of its own while the rows are already shown (on this
    // one, at once, inside a transaction, whose rows no other connection sees); contou() is emitted
    // when the count arrives. Each page read after it reads the list again up to one page further,
    // so the rows shown always come from one reading.
    // Without `contagem`, each row of a page carries the list's length in its column kTotalDaLista
    // (counted before the limit): a list whose page is sorted from everything the search finds reads
    // it all anyway, and counts it in the same statement, with no connection of its own.
    static constexpr const char* kLimiteDaPagina = " LIMIT :qrv_linhas";
    static constexpr const char* kTotalDaLista = "COUNT(*) OVER () AS qrv_total";
    // The page of the system's long lists.
    static constexpr int kLinhasPorPagina = 200;
    void lePorPaginas(int linhasPorPagina, const QString& contagem = {});
    // Back to reading the whole list at once (a list the owner limits itself, or a single record).
    void leTudo();
    // Every row of the list, read or not (the rows read unless the list is read by pages; while
    // the count is being made, the rows read so far).
    int totalDeLinhas() const;
    // Whether the list's count is still being made.
    bool contando() const { return m_contando; }

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The count made apart arrived: totalDeLinhas() is the list's whole length.
    void contou();

private:
    TFormatoColunaDbGrid formatoDaColuna(int coluna) const;
    int totalDaPagina() const;
    void contaAqui();
    void contaAParte();
    void recebeContagem(int geracao, int total);

    qrv::db::Query& m_consulta;
    std::vector<ColunaDaGrade> m_colunas;
    int m_linhasPorPagina = 0;  // 0: the query's whole result
    QString m_contagem;
    int m_total = 0;
    bool m_contando = false;
    int m_geracao = 0;  // one per atualiza(): a count arriving for an older reading is dropped
    struct Contagens;
    std::shared_ptr<Contagens> m_contagens;
};

// Makes `grade` the read-only, whole-row grid of `consulta`: the grid's current row is the query's
// current row, and column widths survive every atualiza(). Returns the model (owned by the grid).
ModeloConsulta* ligaGrade(QTableView& grade, qrv::db::Query& consulta);
// The model of a grid bound by ligaGrade, nullptr for any other grid.
ModeloConsulta* modeloDaGrade(const QTableView& grade);

}  // namespace qrv::ui
