#include "app/frame/TratamentoDeExcecoes.h"

#include "platform/db/DbError.h"

#include <QtGlobal>

namespace qrv::app {

namespace {
TratadorDeExcecao& tratadorAtual() {
    static TratadorDeExcecao t;
    return t;
}
}  // namespace

void DefineTratadorDeExcecoes(TratadorDeExcecao tratador) { tratadorAtual() = std::move(tratador); }

QString MensagemDaExcecao(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const qrv::db::DbError& erro) {
        return erro.message();
    } catch (const std::exception& erro) {
        return QString::fromUtf8(erro.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

bool ExecutaProtegido(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (...) {
        const QString mensagem = MensagemDaExcecao(std::current_exception());
        if (tratadorAtual())
            tratadorAtual()(mensagem);
        else
            qCritical("%s", qUtf8Printable(mensagem));
        return false;
    }
}

bool TAplicacao::notify(QObject* receptor, QEvent* evento) {
    bool resultado = false;
    ExecutaProtegido([&] { resultado = QApplication::notify(receptor, evento); });
    return resultado;
}

}  // namespace qrv::app
