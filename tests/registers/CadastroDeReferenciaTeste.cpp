/*
 * Drives a reference register's window as a user would, for tests that name the register by its
 * class. abre must run first: it creates the window the other methods work on, and the table, key
 * and name column come from that window's description, so the same calls serve whichever register
 * is open. inclui writes through the toolbar and insereDireto through plain SQL, while
 * nomesListados, celula and titulo read back what the list shows.
 */
#include "CadastroDeReferenciaTeste.h"

#include "app/Local.h"
#include "platform/db/Query.h"
#include "platform/ui/GrupoDeOpcoes.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace qrv::janelas;

using qrv::registers::TipoDeCampo;

TfrmCadReferencia& CadastroDeReferencia::abre(const QString& classe) {
    const TClasseJanela* c = RegistroDeJanelas::procura(classe);
    if (!c) throw std::runtime_error("janela não registrada: " + classe.toStdString());
    const auto& d = qrv::registers::DescricaoDe(classe);
    // Rights are replaced, not added to, before the window is created, so none linger from a
    // register opened earlier. A code of 0 grants nothing.
    local->Permissoes.clear();
    for (int codigo : d.codigosBotoes)
        if (codigo) local->Permissoes << QString::number(codigo);
    // The cast is unchecked, so `classe` must name a window derived from TfrmCadReferencia.
    janela.reset(static_cast<TfrmCadReferencia*>(c->cria()));
    janela->show();
    return *janela;
}

QString CadastroDeReferencia::tabela() const { return QLatin1String(descricao().tabela); }

QString CadastroDeReferencia::colunaDoNome() const { return descricao().colunaDe(descricao().campos.front()); }

QString CadastroDeReferencia::chave() const { return QLatin1String(descricao().chave); }

void CadastroDeReferencia::digitaNome(const QString& nome) {
    QWidget* w = janela->CampoNome();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        memo->setPlainText(nome);
    else
        qobject_cast<QLineEdit*>(w)->setText(nome);
}

void CadastroDeReferencia::escolheObrigatorios() {
    for (const auto& campo : descricao().campos)
        if (campo.tipo == TipoDeCampo::Opcoes && campo.exigeEscolha)
            qrv::ui::marcaOpcao(*controle<QGroupBox>(campo.controle), 0);
}

void CadastroDeReferencia::inclui(const QString& nome) {
    clica("tbtInclui");
    digitaNome(nome);
    escolheObrigatorios();
    clica("tbtGrava");
}

void CadastroDeReferencia::procura(const QString& texto, int coluna) {
    janela->cmbLocalizaPor->setCurrentIndex(coluna);
    janela->EdtTextoLocaliza->setText(texto);
    janela->BtnLocaliza->click();
}

QStringList CadastroDeReferencia::nomesListados() {
    QStringList nomes;
    auto& q = janela->QRY;
    for (q.first(); !q.eof(); q.next()) nomes << q.asString(colunaDoNome());
    q.first();
    return nomes;
}

QString CadastroDeReferencia::celula(int linha, int coluna) const {
    auto* m = janela->dbg->model();
    return m->data(m->index(linha, coluna)).toString();
}

QString CadastroDeReferencia::titulo(int coluna) const {
    return janela->dbg->model()->headerData(coluna, Qt::Horizontal).toString();
}

int CadastroDeReferencia::insereDireto(const QString& nome, const QVariantMap& outras) {
    QStringList colunas{colunaDoNome()}, valores{":nome"};
    // Each key of `outras` serves as both column and parameter name: {"sigla", "X"} adds sigla to
    // the columns and :sigla to the values.
    for (auto it = outras.begin(); it != outras.end(); ++it) {
        colunas << it.key();
        valores << ":" + it.key();
    }
    qrv::db::Query q(con());
    q.setSql("INSERT INTO " + tabela() + " (" + colunas.join(", ") + ") VALUES (" + valores.join(", ") + ")");
    q.bind("nome", nome);
    q.bind(outras);
    q.exec();
    // The highest key is the new row's as long as the database hands out ascending keys.
    return valor("SELECT MAX(" + chave() + ") FROM " + tabela()).toInt();
}
