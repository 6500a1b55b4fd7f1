-- The match on the game's own rules, in the offline world: seats, the vote, the dispatcher of
-- "Accion", debug jumps, the leaving path and the keys of the practice robot.
local DT = 1 / 60

local function nuevoJuego()
	local J = compilar("motor/juego", getfenv())()
	J.empezar()
	return J, J.W
end

local J, W = nuevoJuego()
local Players = W.servicio("Players")
local RS = W.servicio("ReplicatedStorage")
local Config = W.requerir(W.compartido.Config)
local Partida = W.requerir(W.servidor.Partida)
-- The fight's bots fire arsenal weapons at random: a seeded fight ends the same way every run.
W.requerir(W.servidor.Pelea).azar = W.comun.Random.new(5)
local marcador = RS.Partida
local robots = W.espacio.Robots
local naves = W.espacio.Naves

local function pasos(n)
	for _ = 1, n do
		J.paso(DT, 0, 0)
	end
end

local function tocar(tecla)
	J.tecla(tecla, "Keyboard", true)
	J.tecla(tecla, "Keyboard", false)
end

-- Another person joining the offline world.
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

local function sentar(p, rol)
	local nave = naves[p.Team.Name]
	nave[rol]:Sit(p.Character.Humanoid)
end

local function robotDe(p)
	for _, e in Config.Equipos do
		if e.nave == p.Team.Name then
			return robots[e.id]
		end
	end
	return nil
end

local yo = W.jugador

caso("al sentarse en Combate: equipo Nave Fénix, Vulcano con RolCombate del jugador", function()
	J.sentarse("Combate")
	pasos(2)
	cierto(J.sentado(), "sentado")
	igual(yo.Team.Name, "Nave Fénix")
	igual(robots.Vulcano:GetAttribute("RolCombate"), 1)
	igual(yo:GetAttribute("Lider"), false)
	igual(naves["Nave Fénix"].Combate.ProximityPrompt.Enabled, false, "el aviso del asiento ocupado se apaga")
	cierto(marcador:GetAttribute("Hasta") ~= nil, "el reloj de la espera corre con alguien sentado")
end)

caso("Q y E en la espera: GolpeI y GolpeD avanzan y la Vida no baja", function()
	local r = robots.Vulcano
	local i0, d0 = r:GetAttribute("GolpeI"), r:GetAttribute("GolpeD")
	tocar("Q")
	pasos(40)
	tocar("E")
	pasos(120)
	cierto(r:GetAttribute("GolpeI") > i0, "GolpeI avanzó")
	cierto(r:GetAttribute("GolpeD") > d0, "GolpeD avanzó")
	for _, m in robots:GetChildren() do
		igual(m:GetAttribute("Vida"), m:GetAttribute("VidaMax"), m.Name .. ": Vida")
	end
	igual(J.fase(), "espera")
end)

caso("votar: personas sentadas y votos dan el formato", function()
	for _, c in {
		-- { seated in the larger crew, votes, format }
		{ 0, {}, 4 },
		{ 1, {}, 4 },
		{ 3, { 2 }, 4 },
		{ 2, { 4, 4, 8, 8 }, 4 },
		{ 2, { 2 }, 2 },
		{ 2, { 2, 8, 8 }, 8 },
		{ 5, {}, 8 },
		{ 9, { 2 }, 8 },
		{ 1, { 2, 2, 4 }, 2 },
	} do
		local f = Partida.contarVotos(c[1], c[2])
		igual(f, c[3], `{c[1]} sentados, votos {table.concat(c[2], ",")}`)
	end
end)

caso("votar por el marcador: Votos2 y Formato siguen a la votación", function()
	igual(Partida.recibir(yo, "votar", 2), "atendida")
	pasos(20)
	igual(marcador:GetAttribute("Votos2"), 1)
	igual(marcador:GetAttribute("Formato"), 2)
	igual(robots.Vulcano:GetAttribute("Formato"), 2, "el robot de práctica cambia de tamaño")
	igual(Partida.recibir(yo, "votar"), "atendida")
	pasos(20)
	igual(marcador:GetAttribute("Votos2"), 0)
	igual(marcador:GetAttribute("Formato"), 4)
end)

-- A second person, seated in the other ship, who wished for their own robot.
local ana = entra("ana")
caso("la segunda persona va a la nave con menos gente", function()
	igual(ana.Team.Name, "Nave Aurora")
	cierto(ana.Character ~= nil, "tiene avatar")
	sentar(ana, "Piloto")
	pasos(1)
	igual(robots.Glaciar:GetAttribute("RolPiloto"), ana.UserId)
end)

caso("el despacho: atendida, rechazada con su aviso o descartada", function()
	local sinEquipo = W.nuevo("Player")
	sinEquipo.UserId = 999
	sinEquipo.Parent = Players
	local deAna = robots.Glaciar:GetAttribute("Zelan")
	igual(Partida.recibir(ana, "zelan", deAna), "atendida", "ana desea su propio robot")
	local otroTipo
	for _, z in W.requerir(W.compartido.Zevozuv).Lista do
		if z.id ~= deAna and z.id ~= robots.Vulcano:GetAttribute("Zelan") then
			otroTipo = z.id
		end
	end
	local nan = 0 / 0
	local bots = marcador:GetAttribute("Bots")
	for _, c in {
		-- { phase, sender, request, result, notice }
		{ "espera", yo, { "votar", 3 }, "descartada" },
		{ "espera", yo, { "votar", nan }, "descartada" },
		{ "espera", yo, { "votar", "2" }, "descartada" },
		{ "espera", yo, { "votar", 8 }, "atendida" },
		{ "espera", yo, { "votar" }, "atendida" },
		{ "espera", sinEquipo, { "votar", 2 }, "descartada" },
		{ "espera", yo, { 42 }, "descartada" },
		{ "espera", yo, { "nada" }, "descartada" },
		{ "espera", yo, { "herir" }, "descartada" },
		{ "espera", yo, { "limpiar" }, "descartada" },
		{ "espera", yo, { "__index" }, "descartada" },
		{ "espera", yo, { "golpeI" }, "atendida" },
		{ "espera", yo, { "misiles" }, "descartada" },
		{ "espera", yo, { "mover", 1, 0 }, "descartada" },
		{ "espera", ana, { "mover", 1, 0.5 }, "atendida" },
		{ "espera", ana, { "mover", nan, 0 }, "descartada" },
		{ "espera", ana, { "mover", math.huge, 0 }, "descartada" },
		{ "espera", ana, { "mover", "1", 0 }, "descartada" },
		{ "espera", ana, { "mover", 0, 0 }, "atendida" },
		{ "espera", yo, { "tomar", "Cocinero" }, "descartada" },
		{ "espera", yo, { "tomar", {} }, "descartada" },
		{ "espera", yo, { "zelan", "nada" }, "descartada" },
		{ "espera", yo, { "zelan", deAna }, "atendida", "La otra nave ya eligió ese robot" },
		{ "espera", yo, { "zelan", otroTipo }, "atendida" },
		{ "espera", yo, { "clase", "volador" }, "descartada" },
		{ "espera", yo, { "clase", "terrestre" }, "atendida" },
		{ "espera", yo, { "depurar", 7 }, "descartada" },
		{ "espera", yo, { "depurar", "nada" }, "atendida" },
		{ "espera", yo, { "laser", 1, nan }, "descartada" },
		{ "espera", yo, { "ataque", 1, 2 }, "descartada" },
		{ "espera", yo, { "habilidad", "Cocinero" }, "descartada" },
		{ "espera", yo, { "bots" }, "atendida" },
		{ "fusion", yo, { "golpeI" }, "atendida" },
		{ "fusion", yo, { "bots" }, "atendida" },
		{ "fusion", yo, { "votar", 2 }, "atendida" },
		{ "fin", yo, { "golpeD" }, "atendida" },
	} do
		if J.fase() ~= c[1] then
			Partida.depurar(c[1])
		end
		local que = `{c[1]} {tostring(c[3][1])} {tostring(c[3][2])} de {c[2].Name}`
		local r, aviso = Partida.recibir(c[2], table.unpack(c[3], 1, 5))
		igual(r, c[4], que)
		igual(aviso, c[5], que .. ": aviso")
	end
	sinEquipo.Parent = nil
	igual(marcador:GetAttribute("Bots"), bots % 3 + 1, "bots solo cambia en la espera")
	Partida.depurar("espera")
end)

caso("lo tragado fuera de su fase no hace nada", function()
	Partida.depurar("fusion")
	local r = robots.Vulcano
	local g = r:GetAttribute("GolpeI")
	pasos(120)
	igual(Partida.recibir(yo, "golpeI"), "atendida")
	igual(r:GetAttribute("GolpeI"), g, "sin golpe en la fusión")
	igual(Partida.recibir(yo, "votar", 8), "atendida")
	Partida.depurar("espera")
	pasos(20)
	igual(marcador:GetAttribute("Votos8"), 0, "el voto fuera de la espera no cuenta")
end)

caso("depurar: fusión da VidaMax 3950 a los dos, fin da Ganador 0", function()
	Partida.depurar("espera")
	cierto(Partida.depurar("fusion"), "salto a la fusión")
	igual(J.fase(), "fusion")
	igual(robots.Vulcano:GetAttribute("VidaMax"), 3950)
	igual(robots.Glaciar:GetAttribute("VidaMax"), 3950)
	cierto(Partida.depurar("fin"), "salto al fin")
	igual(J.fase(), "fin")
	igual(marcador:GetAttribute("Ganador"), 0)
	Partida.depurar("espera")
	igual(J.fase(), "espera")
	igual(robots.Vulcano:GetAttribute("VidaMax"), Config.Robot.Vida, "la espera vuelve a la práctica")
end)

caso("depurar: destinos y permiso", function()
	for _, c in {
		{ "tanques", true, "tanques" },
		{ "robots", true, "robots" },
		{ "espera", true, "espera" },
		{ "zords", true, "zords" },
		{ "llegada", true, "robots" },
		{ "fin", true, "fin" },
		{ "nada", false, "fin" },
		-- The forced wildcard completes its missions and takes the losing robot: the match goes on.
		{ "revancha", true, "robots" },
	} do
		igual(Partida.depurar(c[1]), c[2], c[1])
		igual(J.fase(), c[3], c[1] .. ": fase")
	end
	igual(marcador:GetAttribute("ComodinEstado"), "revancha", "la revancha empezó")
	Config.Depurar = false
	igual(Partida.depurar("tanques"), false, "sin permiso")
	igual(Partida.recibir(yo, "depurar", "tanques"), "atendida", "sin permiso se traga")
	igual(J.fase(), "robots")
	Config.Depurar = true
	local r, aviso = Partida.recibir(yo, "depurar", "espera")
	igual(r, "atendida")
	igual(aviso, "🛠️ Depuración: espera")
end)

caso("el comodín forzado dura solo su salto", function()
	igual(Config.Comodin.Forzar, false)
	cierto(Partida.depurar("comodin"), "comodin")
	igual(J.fase(), "tanques")
	igual(Config.Comodin.Forzar, false, "después de comodin")
	cierto(Partida.depurar("revancha"), "revancha")
	igual(Config.Comodin.Forzar, false, "después de revancha")
	Partida.depurar("espera")
end)

caso("el reloj: sin nadie sentado una fase vuelve a la espera", function()
	Partida.depurar("zords")
	J.levantarse()
	pasos(1)
	igual(J.fase(), "zords", "ana sigue sentada")
	ana.Character.Humanoid.Sit = false
	pasos(2)
	igual(J.fase(), "espera")
	igual(marcador:GetAttribute("Hasta"), nil, "sin reloj sin gente")
	J.sentarse("Combate")
	sentar(ana, "Piloto")
	pasos(2)
end)

caso("el reloj: la espera dura 25 s con alguien sentado; al acabar los robots gana quien tiene más vida", function()
	Partida.depurar("espera")
	pasos(1)
	local hasta = marcador:GetAttribute("Hasta")
	cierto(hasta ~= nil, "el reloj corre")
	local n = 0
	while J.fase() == "espera" and n < 2000 do
		pasos(1)
		n += 1
	end
	igual(J.fase(), "tanques")
	cerca(W.espacio:GetServerTimeNow(), hasta, DT + 1e-6, "cambia al llegar la hora")
	cerca(marcador:GetAttribute("Hasta") - hasta, Config.Fases.tanques.dura, DT + 1e-6, "el reloj de los tanques")

	local uno, dos = Partida.bandos[1].robot, Partida.bandos[2].robot
	for _, c in {
		-- { health of robot 1, of robot 2, winner }
		{ 1, 1, 0 },
		{ 1, 0.5, 1 },
		{ 0.4, 0.9, 2 },
	} do
		Partida.depurar("robots")
		uno.vida, dos.vida = uno.vidaMax * c[1], dos.vidaMax * c[2]
		Partida.estado.hasta = W.espacio:GetServerTimeNow()
		pasos(1)
		igual(J.fase(), "fin", `vida {c[1]} contra {c[2]}`)
		igual(marcador:GetAttribute("Ganador"), c[3], `vida {c[1]} contra {c[2]}`)
	end
	-- A robot at 0 ends the fight at once, with the clock still running.
	Partida.depurar("robots")
	uno.vida = 0
	pasos(1)
	igual(J.fase(), "fin")
	igual(marcador:GetAttribute("Ganador"), 2)
	Partida.depurar("espera")
end)

caso("un aviso de asiento de quien ya está sentado se rechaza", function()
	local capitan = naves["Nave Fénix"].Capitan
	capitan.ProximityPrompt.Triggered:fire(yo)
	pasos(2)
	igual(capitan.Occupant, nil)
	igual(yo.Character.Humanoid.SeatPart, naves["Nave Fénix"].Combate)
	-- From another team's ship, and from someone not seated in another team: refused too.
	naves["Nave Aurora"].Capitan.ProximityPrompt.Triggered:fire(yo)
	pasos(1)
	igual(naves["Nave Aurora"].Capitan.Occupant, nil)
end)

caso("el líder atado vuelve a su asiento si la plataforma lo levanta", function()
	local leo = entra("leo")
	igual(leo.Team.Name, "Nave Fénix")
	sentar(leo, "Capitan")
	pasos(1)
	igual(leo:GetAttribute("Lider"), true)
	Partida.depurar("tanques")
	leo.Character.Humanoid.Sit = false
	pasos(2)
	igual(naves["Nave Fénix"].Capitan.Occupant, leo.Character.Humanoid, "de vuelta en su asiento")
	igual(robots.Vulcano:GetAttribute("RolCapitan"), leo.UserId)
	-- Leaving the game frees the seat and the roles even for the leader.
	sale(leo)
	pasos(2)
	igual(naves["Nave Fénix"].Capitan.Occupant, nil, "el asiento queda libre")
	igual(naves["Nave Fénix"].Capitan.ProximityPrompt.Enabled, true)
	igual(robots.Vulcano:GetAttribute("RolCapitan"), nil)
	igual(leo.Character, nil)
	Partida.depurar("espera")
end)

caso("quien sale libera su asiento, sus roles y su voto", function()
	local eva = entra("eva")
	sentar(eva, "Escudos")
	pasos(1)
	Partida.recibir(eva, "votar", 8)
	Partida.recibir(eva, "tomar", "Sensores")
	local robot = robotDe(eva)
	igual(robot:GetAttribute("RolSensores"), eva.UserId)
	local asiento = naves[eva.Team.Name].Escudos
	local personaje = eva.Character
	sale(eva)
	pasos(20)
	igual(asiento.Occupant, nil)
	igual(robot:GetAttribute("RolEscudos"), nil)
	igual(robot:GetAttribute("RolSensores"), nil)
	igual(personaje.Parent, nil, "su avatar no se queda")
	igual(marcador:GetAttribute("Votos8"), 0)
end)

caso("volver a cargar el avatar no deja el viejo atrás", function()
	local viejo = ana.Character
	viejo.Humanoid.Died:fire()
	pasos(200)
	cierto(ana.Character ~= nil and ana.Character ~= viejo, "avatar nuevo")
	igual(viejo.Parent, nil, "el viejo se fue")
	local cuantos = 0
	for _, m in W.espacio:GetChildren() do
		if m.clase == "Model" and m.Name ~= "Robots" and Players:GetPlayerFromCharacter(m) == nil and m:FindFirstChildOfClass("Humanoid") then
			cuantos += 1
		end
	end
	igual(cuantos, 0, "ningún avatar sin dueño")
	igual(robots.Glaciar:GetAttribute("RolPiloto"), nil, "al morir deja el asiento")
end)

caso("el teletransporte: solo de pie y sin dejar una nave con menos gente", function()
	-- yo (sentado, Fénix) no puede pasar.
	J.otraNave()
	pasos(1)
	igual(yo.Team.Name, "Nave Fénix", "sentado no pasa")
	-- ana, de pie en Aurora: Fénix tiene 1 y Aurora sin ella 0.
	local prompt
	for _, h in naves["Nave Aurora"]:GetChildren() do
		local p = h:FindFirstChildOfClass("ProximityPrompt")
		if p and p.ActionText == "Pasar a la otra nave" then
			prompt = p
		end
	end
	cierto(prompt ~= nil, "hay teletransporte")
	prompt.Triggered:fire(ana)
	pasos(1)
	igual(ana.Team.Name, "Nave Aurora", "la otra nave ya tiene más")
	-- yo, de pie en Fénix: Aurora tiene 1 y Fénix sin mí 0, no paso; con bob en Fénix sí.
	J.levantarse()
	pasos(1)
	J.otraNave()
	pasos(1)
	igual(yo.Team.Name, "Nave Fénix", "no deja su nave con menos gente")
	local bob = entra("bob")
	igual(bob.Team.Name, "Nave Fénix")
	J.otraNave()
	pasos(1)
	igual(yo.Team.Name, "Nave Aurora", "de pie pasa a la otra nave")
	local raiz = yo.Character.HumanoidRootPart
	local base = naves["Nave Aurora"].Suelo.Position
	cierto(vector.magnitude(raiz.Position - base) < 40, "llega al puente de la otra nave")
	igual(fallosDelAnfitrion(), 0, "sin fallos de los guiones")
end)
