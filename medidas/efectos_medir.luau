-- Time of the rules per frame (wall clock) in each fighting stage, with every server event
-- drawn by the client's effects and the whole crowd, and the share of each module. Run in a
-- release build, seated as "Combate" like the self-test:
--     build/medir/tests/correr_guion tests/guiones/marco.luau medidas/efectos_medir.luau juego
local J = compilar("motor/juego", getfenv())()
local W = J.W
J.empezar()
J.sentarse("Combate")
local Efectos = W.requerir(W.cliente.Efectos)

local function tocar(tecla)
	J.tecla(tecla, "Keyboard", true)
	J.tecla(tecla, "Keyboard", false)
end

local reloj = os.clock
for _, fase in { "tanques", "zords", "robots" } do
	J.depurar(fase)
	for _ = 1, 120 do
		J.paso(1 / 60, 0, -1)
	end
	J.perfil(true)
	local n, mas = 3600, 0
	local t0 = reloj()
	for i = 1, n do
		J.paso(1 / 60, 0, -1)
		J.sonidos()
		if i % 20 == 0 then
			for _, t in { "Q", "E", "Space", "F" } do
				tocar(t)
			end
		end
		mas = math.max(mas, Efectos.activos())
	end
	local ms = (reloj() - t0) / n * 1000
	print(string.format("%-8s %.3f ms por cuadro, hasta %d efectos vivos", fase, ms, mas))
	print(J.perfil())
end
caso("medida", function() end)
