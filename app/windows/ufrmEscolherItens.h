#pragma once
// TfrmEscolherItens ("Escolher itens"): the user picks one row, or ticks several, of a list filled
// from a query (first column the key, second the caption, further ones the other columns).
#include "app/uClasses.h"
#include "app/windows/ufrmSimples.h"

#include <QList>
#include <QVariantMap>
#include <memory>

namespace Ui {
class TfrmEscolherItens;
}
namespace qrv::db {
class Query;
}

class TfrmEscolherItens : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmEscolherItens(QWidget* parent = nullptr);
    ~TfrmEscolherItens() override;

    void DefineTitulo(const QString& mensagem);
    void DefineCheckboxes(bool exibir);
    // One column per caption, with the width at the same position.
    void DefineColunas(const QStringList& colunas, const QList<int>& larguras);
    // Runs the SQL text on qryAux and lists its rows.
    void CarregaItens(const QString& select, const QVariantMap& parametros);
    // The ticked rows, or with no check boxes the selected one.
    QList<TItemEscolhido> ItensEscolhidos() const;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void chbMarcarTodosClick();
    void lsvItensEnter();
    void btnOKClick();

    std::unique_ptr<Ui::TfrmEscolherItens> ui;
    std::unique_ptr<qrv::db::Query> qryAux;
    bool m_checkboxes = false;
};
