-- The leaders' duel on the game's own rules, in the offline world: the arrival at the dock,
-- who duels (a person or a drone), shots, knock-downs, the Zelancito, pushes, the end with the
-- prize and the way back to the seat; and the ship teleporter refusing people a crew holds.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
J.empezar()
local W = J.W
local RS = W.servicio("ReplicatedStorage")
local Players = W.servicio("Players")
local Config = W.requerir(W.compartido.Config)
local Mando = W.requerir(W.servidor.Mando)
local Partida = W.requerir(W.servidor.Partida)
local Pelea = W.requerir(W.servidor.Pelea)
local Lider = W.requerir(W.servidor.Lider)
local Duelo = W.requerir(W.servidor.Duelo)
local Flotilla = W.requerir(W.servidor.Flotilla)
local Vector3, CFrame = W.geo.Vector3, W.geo.CFrame
local marcador = RS.Partida
local naves = W.espacio.Naves
local yo = W.jugador
local D = Config.Duelo

Config.Depurar = true
Duelo.azar = W.comun.Random.new(11)
Pelea.azar = W.comun.Random.new(12)

local eventos = {}
RS.Accion.OnClientEvent:Connect(function(nombre, ...)
	table.insert(eventos, { nombre, ... })
end)

local function evento(nombre)
	for i = #eventos, 1, -1 do
		if eventos[i][1] == nombre then
			return eventos[i]
		end
	end
	return nil
end

local function cuantos(nombre)
	local n = 0
	for _, e in eventos do
		if e[1] == nombre then
			n += 1
		end
	end
	return n
end

local function pasos(n)
	for _ = 1, n do
		J.paso(DT, 0, 0)
	end
end

local function ahora()
	return W.espacio:GetServerTimeNow()
end

local siguienteId = 100
local function entra(nombre)
	siguienteId += 1
	local p = W.nuevo("Player")
	p.UserId = siguienteId
	p.Name = nombre
	p.DisplayName = nombre
	p.Parent = Players
	Players.PlayerAdded:fire(p)
	return p
end

local function sale(p)
	Players.PlayerRemoving:fire(p)
	p.Parent = nil
end

local function raiz(p)
	return p.Character.HumanoidRootPart
end

local crew1 = Partida.bandos[1].tripulacion
local r1, r2 = Partida.bandos[1].robot, Partida.bandos[2].robot
local asientoLider = naves["Nave Fénix"].Capitan

J.sentarse("Capitan")
pasos(2)

-- Aim from the position of side b toward a point, as the client sends it (x, z of a look).
local function mirar(desde, hacia, giro)
	local d = hacia - desde
	local a = math.atan2(d.Z, d.X) + (giro or 0)
	return math.cos(a), math.sin(a)
end

local function lado(b)
	return Duelo.estado.lados[b]
end

-- A new duel from the command ships' stage (a jump from the scrapyard would keep the scrap
-- robots, and a leader driving one is busy).
local function nuevoDuelo()
	Lider.saltar("naves")
	pasos(2)
	Lider.saltar("duelo")
	pasos(1)
	cierto(Duelo.activo, "el duelo empezó")
end

-- Nothing in the robot fight can hurt a robot during the next few steps.
local function robotsLejos()
	r1.x, r1.z, r2.x, r2.z = 0, 200, 0, -200
	for _, r in { r1, r2 } do
		r.golpe, r.salva, r.embiste = nil, nil, nil
	end
	Flotilla.sinMisiles()
	-- Bots fire arsenal weapons now and then.
	Pelea.estado.arsenal[1], Pelea.estado.arsenal[2] = {}, {}
end

-- The drone of side 2 stays put and holds its fire unless a case lets it act.
local function dronQuieto()
	local s = lado(2)
	s.listo, s.laser = math.huge, math.huge
end

caso("llegada: las naves vuelan al muelle y el duelo empieza; un dron duela por el equipo sin persona", function()
	J.depurar("robots")
	pasos(1)
	igual(J.fase(), "robots")
	Pelea.estado.t = Config.Ruta[2].desde - DT
	Pelea.paso(DT)
	igual(marcador:GetAttribute("Etapa"), "llegada")
	local nave = Pelea.estado.naves[1]
	cierto(nave.rumbo ~= nil, "la nave de mando vuela sola")
	cerca(nave.rumbo.hacia, D.Centro + Vector3.new(0, 6, 52 * Config.Equipos[1].lado), 1e-4, "muelle 1")
	pasos(math.floor(3.6 * 60))
	cerca(Vector3.new(nave.x, nave.y, nave.z), Duelo.muelle(1), 0.5, "llegó al muelle")
	local hasta = marcador:GetAttribute("Hasta")
	table.clear(eventos)
	pasos(math.floor(0.6 * 60))
	igual(marcador:GetAttribute("Etapa"), "duelo")
	cierto(evento("duelo"), "evento duelo")
	cierto(Duelo.activo, "activo")
	igual(marcador:GetAttribute("Duelista1"), yo.UserId, "el líder duela")
	igual(marcador:GetAttribute("Duelista2"), 0, "un dron por el equipo 2")
	cierto(W.espacio:FindFirstChild("Dron2") ~= nil, "Dron2")
	cerca(marcador:GetAttribute("Duelo") - ahora(), D.Dura, 0.7, "Duelo = fin")
	igual(marcador:GetAttribute("DueloVida2"), D.Vida)
	igual(marcador:GetAttribute("Derribos2"), 0)
	pasos(20)
	cierto(not J.sentado() and J.enDuelo(), "camina en el duelo")
	cierto(crew1.fuera[yo], "sigue en su puesto, ausente")
	igual(crew1.puestos[yo], "Capitan", "conserva el asiento")
	cierto(asientoLider.Disabled and not asientoLider.ProximityPrompt.Enabled, "asiento apagado")
	igual(yo.Character.Humanoid.WalkSpeed, 27)
	cerca(raiz(yo).Position, Duelo.entrada(1).Position, 2, "en su entrada")
	cerca(marcador:GetAttribute("Hasta") - hasta, 0.6 + 20 * DT, 0.05, "el reloj no corre")
end)

caso("disparos: pegan dentro del cono, fallan fuera, esperan la recarga; el dron cae y vuelve", function()
	dronQuieto()
	local dron = lado(2)
	raiz(yo).CFrame = Duelo.entrada(1)
	for _, c in {
		-- { name, turn off the aim, wait before, hits?, health of the drone after }
		{ "de frente", 0, 0, true, 80 },
		{ "sin recarga no sale", 0, 0, nil, 80 },
		{ "0.6 rad fuera del cono", 0.6, D.Laser.recarga, false, 80 },
		{ "0.45 rad dentro del cono", 0.45, D.Laser.recarga, true, 60 },
	} do
		pasos(math.ceil(c[3] * 60) + 1)
		table.clear(eventos)
		local x, z = mirar(raiz(yo).Position, dron.p, c[2])
		Partida.recibir(yo, "laser", x, z)
		local e = evento("laser")
		if c[4] == nil then
			igual(e, nil, c[1])
		else
			cierto(e, c[1] .. ": evento")
			igual(e[4], 1, c[1] .. ": bando")
			igual(e[5], c[4], c[1] .. ": pega")
		end
		igual(marcador:GetAttribute("DueloVida2"), c[5], c[1])
	end
	pasos(30)
	table.clear(eventos)
	igual(Partida.recibir(yo, "laser", 0 / 0, 1), "descartada", "puntería inválida")
	igual(Partida.recibir(yo, "laser", "x", 1), "descartada", "puntería no numérica")
	igual(evento("laser"), nil, "sin disparo")

	-- Knocked down: the other side scores, shots pass through, it stands again at full health.
	dron.vida = 20
	local x, z = mirar(raiz(yo).Position, dron.p)
	Duelo.laser(yo, x, z)
	local e = evento("derriboDuelo")
	cierto(e, "derriboDuelo")
	igual(e[3], 1, "anota el 1")
	igual(marcador:GetAttribute("Derribos1"), 1)
	igual(marcador:GetAttribute("DueloVida2"), 0)
	dron.p = Vector3.new(0, D.Centro.Y + 4, 5)
	pasos(30)
	Duelo.laser(yo, mirar(raiz(yo).Position, dron.p))
	igual(evento("laser")[5], false, "no se pega a quien está caído")
	pasos(math.ceil(D.Reaparece * 60))
	igual(marcador:GetAttribute("DueloVida2"), D.Vida, "de pie otra vez")
	cerca(dron.p, Duelo.entrada(2).Position, 1e-3, "en su entrada")
end)

caso("Zelancito: aparece, se monta; recarga, daño, golpes y empujón cambian", function()
	dronQuieto()
	local s1, dron = lado(1), lado(2)
	table.clear(eventos)
	Duelo.estado.proximo = ahora()
	pasos(1)
	local lugar = marcador:GetAttribute("Zelancito")
	cerca(lugar, D.Centro + Vector3.new(0, 4, 0), 1e-4, "4 sobre el centro")
	cierto(evento("zelancito"), "evento zelancito")
	cierto(W.espacio:FindFirstChild("Zelancito") ~= nil, "la pieza que espera")
	pasos(10)
	cierto(W.espacio.Objetos:FindFirstChild("Zelancitoespera") ~= nil, "el cliente lo dibuja")

	raiz(yo).CFrame = CFrame.new(lugar + Vector3.new(0, -1, 6.5))
	pasos(1)
	cierto(evento("montar"), "montar")
	cerca(marcador:GetAttribute("Montado1") - ahora(), D.Zelancito.dura, 0.05, "Montado1")
	igual(marcador:GetAttribute("Zelancito"), nil, "ya no espera")
	pasos(2)
	local m = W.espacio.Objetos:FindFirstChild("Zelancito1")
	cierto(m ~= nil and m.Parent ~= nil, "el jinete va dentro de uno")
	cerca(m.Cuerpo.Position, raiz(yo).Position, 1e-3, "alrededor de su avatar")

	-- Faster reload and harder shots.
	raiz(yo).CFrame = Duelo.entrada(1)
	pasos(30)
	Duelo.laser(yo, mirar(raiz(yo).Position, dron.p))
	cerca(s1.laser - ahora(), D.Laser.recarga * 0.7, 1e-3, "recarga 30 % más corta")
	igual(marcador:GetAttribute("DueloVida2"), D.Vida - D.Laser.dano * D.Zelancito.pega, "pega 1.7 veces")

	-- Half the damage taken: the drone fires from within 3, which always hits.
	s1.vida = D.Vida
	dron.p = raiz(yo).Position + Vector3.new(1, 0, 1)
	dron.laser = 0
	pasos(1)
	dron.laser = math.huge
	igual(marcador:GetAttribute("DueloVida1"), D.Vida - D.Laser.dano * D.Zelancito.recibe, "recibe la mitad")

	-- The ridden push reaches 14.4 and stomps for 15.
	for _, c in {
		-- { distance, reached? }
		{ 16, false },
		{ 14, true },
	} do
		s1.listo = 0
		local p = raiz(yo).Position
		dron.p = Vector3.new(p.X, dron.p.Y, p.Z - c[1])
		local vida = dron.vida
		table.clear(eventos)
		Partida.recibir(yo, "empujar")
		igual(evento("chispas") ~= nil, c[2], `a {c[1]}: chispas`)
		if c[2] then
			cerca(dron.p.Z, p.Z - c[1] - 12, 1e-3, "el dron sale 12 más allá")
			cerca(dron.listo - ahora(), 1.2, 1e-3, "pausa de 1.2 s")
			igual(dron.vida, vida - 15, "pisotón")
		else
			igual(dron.vida, vida, "fuera de alcance")
		end
	end
	cerca(s1.listo - ahora(), D.RecargaEmpuje, 1e-3, "recarga del empujón")
end)

caso("persona contra persona: el empujón llega a quien duela y quien se va pierde", function()
	local ana = entra("ana")
	igual(ana.Team.Name, "Nave Aurora")
	naves["Nave Aurora"].Capitan:Sit(ana.Character.Humanoid)
	pasos(1)
	nuevoDuelo()
	igual(marcador:GetAttribute("Etapa"), "duelo")
	igual(marcador:GetAttribute("Duelista2"), ana.UserId, "ana duela por su nave")
	igual(W.espacio:FindFirstChild("Dron2"), nil, "sin dron")
	pasos(20)
	igual(ana.Character.Humanoid.SeatPart, nil, "ana se levantó")
	cerca(raiz(ana).Position, Duelo.entrada(2).Position, 2, "ana en su entrada")

	local p = raiz(yo).Position
	raiz(ana).CFrame = CFrame.new(p + Vector3.new(0, 0, -5))
	table.clear(eventos)
	Partida.recibir(ana, "empujar")
	local e = evento("empujon")
	cierto(e, "empujón privado para el empujado")
	cerca(e[2], Vector3.new(0, 0.55, 1) * D.Empuje, 1e-3, "hacia afuera y arriba")

	robotsLejos()
	r1.vida = r1.vidaMax * 0.5
	local vida = r1.vida
	table.clear(eventos)
	sale(ana)
	pasos(1)
	local fin = evento("finDuelo")
	cierto(fin, "finDuelo")
	igual(fin[2], 1, "gana el que se quedó")
	cerca(r1.vida, vida + D.Premio.vida * r1.vidaMax, 1, "curado")
	cierto(Mando.con(r1, "premio"), "premio")
	for _, rol in Config.Roles do
		igual(r1.carga[rol.id], 100, "carga " .. rol.id)
	end
	igual(marcador:GetAttribute("Etapa"), "chatarra")
	igual(marcador:GetAttribute("Duelo"), nil)
	igual(marcador:GetAttribute("Duelista1"), nil)
	cierto(Pelea.estado.naves[1] == nil and Pelea.estado.naves[2] == nil, "sin naves de mando")

	-- Back to the ship: at its entrance, seated again, no longer away.
	pasos(math.ceil(0.9 * 60))
	cierto(J.sentado(), "sentado otra vez")
	igual(yo.Character.Humanoid.SeatPart, asientoLider)
	igual(crew1.fuera[yo], nil, "ya no está ausente")
	igual(asientoLider.Disabled, false)
	cierto(yo.Character.Humanoid.WalkSpeed ~= 27, "camina como antes")
end)

caso("tiempo cumplido: más derribos, luego más vida, si no empate sin premio", function()
	for _, c in {
		-- { knock-downs 1, 2, health 1, 2, winner }
		{ 1, 2, 100, 20, 2 },
		{ 2, 2, 40, 60, 2 },
		{ 2, 2, 60, 60, 0 },
	} do
		nuevoDuelo()
		dronQuieto()
		local a, b = lado(1), lado(2)
		a.derribos, b.derribos, a.vida, b.vida = c[1], c[2], c[3], c[4]
		Duelo.estado.fin = ahora()
		for _, r in { r1, r2 } do
			r.efectos.premio = nil
		end
		table.clear(eventos)
		pasos(1)
		local e = evento("finDuelo")
		cierto(e, "finDuelo")
		igual(e[2], c[5], `{c[1]}-{c[2]}, vida {c[3]}-{c[4]}`)
		igual(Mando.con(r1, "premio") or Mando.con(r2, "premio"), c[5] ~= 0, "premio")
		cierto(W.espacio:FindFirstChild("Dron2") == nil, "el dron se va")
		pasos(60)
	end
end)

caso("teletransporte: se niega a quien una tripulación aún cuenta; a los demás los pasa", function()
	local function teletransportar(p)
		local equipo = p.Team
		naves[equipo.Name].Teletransporte.ProximityPrompt.Triggered:fire(p)
		return p.Team ~= equipo
	end
	-- Duelling: away from the seat, still the leader.
	nuevoDuelo()
	pasos(20)
	cierto(J.enDuelo(), "duela")
	igual(teletransportar(yo), false, "el que duela no pasa")
	igual(crew1.puestos[yo], "Capitan")
	Duelo.terminar()
	Lider.saltar("naves")
	pasos(60)
	cierto(J.sentado(), "sentado")

	-- Standing on the bridge in the head stage to clear viruses.
	Lider.saltar("cabeza")
	pasos(1)
	igual(marcador:GetAttribute("Etapa"), "cabeza")
	Lider.estado.equipos[1].proximoVirus = 0
	pasos(1)
	cierto(#Lider.estado.equipos[1].virus > 0, "virus en el puente")
	Partida.recibir(yo, "quitarVirus")
	pasos(10)
	cierto(yo:GetAttribute("APie") ~= nil and not J.sentado(), "de pie en el puente")
	igual(teletransportar(yo), false, "el líder de pie no pasa")
	igual(yo.Team.Name, "Nave Fénix")
	igual(crew1.puestos[yo], "Capitan", "sigue de líder")
	Partida.recibir(yo, "volverSilla")
	pasos(30)
	cierto(J.sentado(), "vuelve a su silla")

	-- Someone no crew counts goes through, when the ships stay even.
	entra("beto")
	local caro = entra("caro")
	igual(caro.Team.Name, "Nave Fénix")
	cierto(teletransportar(caro), "caro pasa")
	igual(caro.Team.Name, "Nave Aurora")
end)

caso("sin fallos de guion", function()
	igual(fallosDelAnfitrion(), 0, "fallos")
end)
