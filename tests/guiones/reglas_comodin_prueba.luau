-- The wildcard on the game's own rules, in the offline world with four people: who becomes it,
-- its tank at the last tunnel, disguise, theft, ghost jump, elimination, the three missions,
-- the revenge at the wheel of the losing robot and "Ganador" 3.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
J.empezar()
local W = J.W
local RS = W.servicio("ReplicatedStorage")
local Players = W.servicio("Players")
local Config = W.requerir(W.compartido.Config)
local Laberinto = W.requerir(W.compartido.Laberinto)
local Mando = W.requerir(W.servidor.Mando)
local Partida = W.requerir(W.servidor.Partida)
local Pelea = W.requerir(W.servidor.Pelea)
local Flotilla = W.requerir(W.servidor.Flotilla)
local Comodin = W.requerir(W.servidor.Comodin)
local Vector3 = W.geo.Vector3
local marcador = RS.Partida
local naves = W.espacio.Naves
local yo = W.jugador

Config.Depurar = true
Comodin.azar = W.comun.Random.new(3)
Pelea.azar = W.comun.Random.new(4)

local eventos = {}
RS.Accion.OnClientEvent:Connect(function(nombre, ...)
	table.insert(eventos, { nombre, ... })
end)

local function evento(nombre, que)
	for i = #eventos, 1, -1 do
		local e = eventos[i]
		if e[1] == nombre and (que == nil or e[3] == que) then
			return e
		end
	end
	return nil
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

local function sentar(p, rol)
	naves[p.Team.Name][rol]:Sit(p.Character.Humanoid)
end

local function levantar(p)
	p.Character.Humanoid.Sit = false
end

local ana, beto, caro = entra("ana"), entra("beto"), entra("caro")
local todos = { yo, ana, beto, caro }
local r1, r2 = Partida.bandos[1].robot, Partida.bandos[2].robot
local crew2 = Partida.bandos[2].tripulacion

-- A new match in "espera" with exactly these people seated: { person, role }.
local function sentados(lista)
	Partida.cambiar("espera")
	for _, p in todos do
		levantar(p)
	end
	pasos(1)
	for _, par in lista do
		sentar(par[1], par[2])
	end
	pasos(1)
end

local function comodin()
	return Flotilla.unidades[3][1]
end

caso("las naves de cada quien", function()
	igual(yo.Team.Name, "Nave Fénix")
	igual(ana.Team.Name, "Nave Aurora")
	igual(beto.Team.Name, "Nave Fénix")
	igual(caro.Team.Name, "Nave Aurora")
end)

caso("elegir: con un número impar de gente, uno que no es líder; si no, nadie (salvo forzado)", function()
	for _, c in {
		-- { name, seated, forced?, wildcard }
		{ "tres, dos en Fénix: de Fénix y no su líder", { { yo, "Capitan" }, { beto, "Combate" }, { ana, "Piloto" } }, false, beto },
		{ "tres, dos en Aurora: de Aurora", { { yo, "Capitan" }, { ana, "Capitan" }, { caro, "Misiles" } }, false, caro },
		{ "cuatro: nadie", { { yo, "Capitan" }, { beto, "Combate" }, { ana, "Piloto" }, { caro, "Misiles" } }, false, nil },
		{ "cuatro forzado: el primero de más nota", { { yo, "Capitan" }, { beto, "Combate" }, { ana, "Piloto" }, { caro, "Misiles" } }, true, beto },
		{ "uno: menos del mínimo", { { yo, "Combate" } }, false, nil },
		{ "uno forzado, aunque sea líder", { { yo, "Capitan" } }, true, yo },
	} do
		sentados(c[2])
		Config.Comodin.Forzar = c[3]
		table.clear(eventos)
		Partida.cambiar("tanques")
		Config.Comodin.Forzar = false
		igual(Comodin.jugador, c[4], c[1])
		if c[4] then
			igual(marcador:GetAttribute("Comodin"), c[4].UserId, c[1] .. ": Comodin")
			igual(marcador:GetAttribute("ComodinEstado"), "vivo", c[1])
			local e = evento("comodin")
			cierto(e and e[2] == 0 and e[3] == "sale", c[1] .. ": evento sale")
			igual(Flotilla.de(c[4]), comodin(), c[1] .. ": maneja el del comodín y ninguno de su equipo")
		else
			igual(marcador:GetAttribute("Comodin"), nil, c[1])
			igual(#Flotilla.unidades[3], 0, c[1] .. ": sin vehículo")
		end
	end
end)

caso("su tanque: en el último túnel mirando al centro, con su arma y vida × 2.4", function()
	sentados({ { yo, "Capitan" }, { beto, "Misiles" }, { ana, "Piloto" } })
	Partida.recibir(beto, "arma", "martillo")
	Partida.cambiar("tanques")
	local u = comodin()
	igual(u.dueno, beto)
	igual(u.tipo, "tanque")
	igual(u.rol, Config.RolPorId.Misiles.numero, "el rol de su asiento")
	igual(u.arma, "martillo", "el arma que eligió")
	local t = Laberinto.tuneles[#Laberinto.tuneles]
	cerca(u.x, t.x, 1e-6, "x del túnel")
	cerca(u.z, t.z, 1e-6, "z del túnel")
	local frente = Vector3.new(-math.sin(u.giro), 0, -math.cos(u.giro))
	cerca(frente, -Vector3.new(t.x, 0, t.z).Unit, 1e-6, "mira al centro")
	local c = u.cfg
	igual(c:GetAttribute("Equipo"), 3)
	igual(c:GetAttribute("Comodin"), true)
	igual(c:GetAttribute("Lider"), false)
	cerca(u.vidaMax, Config.Tanque.Vida * W.requerir(W.compartido.Armas).PorId.martillo.vida * Config.Comodin.Vida, 1e-6, "vida")
end)

caso("en los tanques: disfraz, robo de arma y eliminado con puntos; los zords no lo reviven", function()
	local u = comodin()
	-- Disguise: once per reload, unseen by team bots for its time.
	table.clear(eventos)
	igual(Partida.recibir(beto, "guardia"), "atendida")
	local e = evento("disfraz")
	cierto(e, "evento disfraz")
	igual(e[2], u.cfg.Name)
	igual(e[3], Config.Comodin.Disfraz.dura)
	cerca(u.cfg:GetAttribute("Disfraz") - ahora(), Config.Comodin.Disfraz.dura, 1e-3, "Disfraz")
	cerca(u.cfg:GetAttribute("ListoGuardia") - ahora(), Config.Comodin.Disfraz.recarga, 1e-3, "ListoGuardia")
	igual(#Comodin.quitarDisfrazado({ u }), 0, "los bots no lo ven")
	Partida.recibir(beto, "guardia")
	igual(#eventos, 1, "sin recarga no hay otro")
	W.reloj += Config.Comodin.Disfraz.dura
	pasos(1)
	igual(#Comodin.quitarDisfrazado({ u }), 1, "se le acaba el disfraz")

	-- Theft: a tank it destroys leaves it its weapon.
	local victima
	for _, v in Flotilla.unidades[1] do
		if v.arma ~= u.arma then
			victima = v
		end
	end
	local parte = u.vida / u.vidaMax
	table.clear(eventos)
	Flotilla.danar(victima, u, 1e6, {})
	igual(victima.viva, false)
	igual(u.arma, victima.arma, "robó el arma")
	igual(u.cfg:GetAttribute("Arma"), victima.arma)
	cerca(u.vida / u.vidaMax, parte, 1e-6, "la misma parte de su vida")
	local robo = evento("robo")
	cierto(robo and robo[2] == u.cfg.Name and robo[3] == victima.arma, "evento robo")

	-- Eliminated by team 1: it is out for good and team 1 scores.
	local antes = Flotilla.puntos[1]
	local verdugo = Flotilla.unidades[1][1]
	table.clear(eventos)
	Flotilla.herir(u, verdugo, 1e6)
	igual(marcador:GetAttribute("ComodinEstado"), "fuera")
	local fuera = evento("comodin")
	cierto(fuera and fuera[2] == 1 and fuera[3] == "fuera", "evento fuera del equipo 1")
	cierto(Flotilla.puntos[1] - antes >= Config.Comodin.Puntos, "400 puntos")
	Partida.cambiar("zords")
	igual(u.viva, false, "sigue fuera en los zords")
	igual(u.tipo, "tanque", "no se volvió zord")
end)

caso("en los zords: el salto fantasma avanza 46 y no sale de la arena", function()
	sentados({ { yo, "Capitan" }, { beto, "Combate" }, { ana, "Piloto" } })
	Partida.cambiar("tanques")
	Partida.cambiar("zords")
	local u = comodin()
	igual(u.tipo, "zord")
	local tope = Config.Arena.Radio - 12
	for _, c in {
		-- { start z, end z }
		{ 0, -Config.Comodin.Fantasma.lejos },
		{ -(tope - 10), -tope },
	} do
		u.x, u.z, u.giro = 0, c[1], 0
		u.listoSalto, u.aturdido = 0, 0
		local vueltas = u.cfg:GetAttribute("Vueltas")
		table.clear(eventos)
		Partida.recibir(beto, "salto")
		cerca(u.z, c[2], 1e-6, `desde {c[1]}`)
		igual(u.cfg:GetAttribute("Vueltas"), vueltas + 1, "sin deslizarse en el cliente")
		local e = evento("fantasma")
		cierto(e, "evento fantasma")
		cerca(e[2], Vector3.new(0, 6, c[1]), 1e-6, "desde")
		cerca(e[3], Vector3.new(0, 6, c[2]), 1e-6, "hasta")
		cerca(u.listoSalto - ahora(), Config.Comodin.Fantasma.recarga, 1e-3, "recarga")
	end
	u.listoSalto, u.aturdido = 0, ahora() + 5
	local z = u.z
	Partida.recibir(beto, "salto")
	igual(u.z, z, "aturdido no salta")
	u.aturdido = 0
end)

local primera -- side of the first mission's robot

caso("misiones: pegarle a cada robot y derribar dos; solo el escudo y el tope frenan sus golpes", function()
	Partida.cambiar("fusion")
	Partida.cambiar("robots")
	local u = comodin()
	igual(marcador:GetAttribute("ComodinEstado"), "misiones")
	cierto(evento("comodin", "misiones"), "evento misiones")
	igual(u.tipo, "zord")
	cerca(Vector3.new(u.x, 0, u.z), Vector3.zero, 1e-6, "en el centro")
	primera = if u.objetivo == r1 then 1 else 2
	igual(u.objetivo, Partida.bandos[primera].robot, "apunta al robot de la primera misión")
	local id = Config.Equipos[primera].id
	igual(marcador:GetAttribute("ComodinMision"), `🃏 Misión 1/3: Pégale al robot {id} (0/{Config.Comodin.Misiones.robot})`)

	-- Only the shield and the minimum health stand in the way: no orders, no effects.
	local r = u.objetivo
	r.tope = 0
	Mando.efecto(r, "marcado", 8)
	Mando.efecto(r, "coraza", 8)
	local _, _, fd = Flotilla.factores(u)
	local golpe = Config.Desacople.DanoZord.vida * fd
	for _, c in {
		-- { shield up?, factor }
		{ false, 1 },
		{ true, Config.Robot.Escudo },
	} do
		r.modelo:SetAttribute("Escudo", c[1])
		local v = r.vida
		Flotilla.pegarRobot(u, 1)
		cerca(v - r.vida, golpe * c[2], 1e-6, if c[1] then "con escudo" else "sin escudo")
	end
	r.modelo:SetAttribute("Escudo", false)
	local hecho = golpe * (1 + Config.Robot.Escudo)
	igual(marcador:GetAttribute("ComodinMision"),
		`🃏 Misión 1/3: Pégale al robot {id} ({math.floor(hecho)}/{Config.Comodin.Misiones.robot})`, "progreso")
	r.tope = r.vida - 5
	local v = r.vida
	Comodin.pegaRobot(u, r, 50)
	cerca(v - r.vida, 5, 1e-6, "el tope la sostiene")
	r.tope = 0

	-- 200 on a goal of 160 completes it; the next robot is the other one.
	table.clear(eventos)
	Comodin.pegaRobot(u, r, 200)
	cierto(evento("comodin", "mision"), "misión cumplida")
	local otra = Partida.bandos[3 - primera].robot
	igual(u.objetivo, otra, "ahora al otro robot")
	igual(marcador:GetAttribute("ComodinMision"),
		`🃏 Misión 2/3: Pégale al robot {Config.Equipos[3 - primera].id} (0/{Config.Comodin.Misiones.robot})`)
	Comodin.pegaRobot(u, r, 500)
	igual(marcador:GetAttribute("ComodinMision"),
		`🃏 Misión 2/3: Pégale al robot {Config.Equipos[3 - primera].id} (0/{Config.Comodin.Misiones.robot})`, "el otro robot no cuenta")
	Comodin.pegaRobot(u, otra, 160)
	igual(u.objetivo, r, "para derribar vuelve al otro robot")
	igual(marcador:GetAttribute("ComodinMision"), "🃏 Misión 3/3: Derriba 2 vehículos (0/2)")

	-- Destroying the two command ships completes the last one.
	table.clear(eventos)
	for b = 1, 2 do
		Flotilla.danar(Pelea.estado.naves[b], u, 1e6, {})
	end
	igual(marcador:GetAttribute("ComodinEstado"), "listo")
	cierto(evento("comodin", "listo"), "evento listo")
	igual(marcador:GetAttribute("ComodinMision"), nil, "sin misión")
end)

caso("revancha: toma el robot que perdió, su tripulación mira, y si gana \"Ganador\" es 3", function()
	local roles = table.clone(crew2.duenos)
	r1.vida, r2.vida = r1.vidaMax * 0.9, r2.vidaMax * 0.5
	table.clear(eventos)
	J.depurar("fin")
	igual(J.fase(), "robots", "la partida sigue")
	igual(marcador:GetAttribute("ComodinEstado"), "revancha")
	igual(marcador:GetAttribute("Revancha"), 2)
	local e = evento("comodin", "revancha")
	cierto(e and e[2] == 2, "evento revancha del robot 2")
	cerca(r2.vida, r2.vidaMax * Config.Comodin.Revancha.vida, 1e-6, "30 % al perdedor")
	cerca(r1.vida, r1.vidaMax * 0.9, 1e-6, "el ganador conserva la suya")
	igual(r1.tope + r2.tope, 0, "sin tope")
	igual(r2.debil, Config.Comodin.Revancha.pega, "pega más fuerte")
	igual(r2.modelo:GetAttribute("Comodin"), true)
	igual(#Flotilla.unidades[3], 0, "sin vehículo del comodín")
	igual(marcador:GetAttribute("Etapa"), nil, "sin ruta")
	cerca(marcador:GetAttribute("Hasta") - ahora(), Config.Comodin.Revancha.dura, 0.05, "75 s")
	for _, rol in Config.Roles do
		igual(crew2.duenos[rol.id], if rol.id == "Capitan" then roles.Capitan else beto, rol.id)
	end

	-- The wildcard steers; every other role of its robot and its own seat play by themselves.
	igual(Pelea.solo(2, "Piloto"), false)
	igual(Pelea.solo(2, "Combate"), true)
	igual(Pelea.solo(1, "Combate"), true, "el asiento que dejó en su nave")
	local a1 = r1.avance
	Partida.recibir(beto, "mover", 1, 0)
	igual(r2.avance, 1, "mueve el robot 2")
	igual(r1.avance, a1, "no el suyo")
	local _, aviso = Partida.recibir(ana, "golpeI")
	igual(aviso, "🃏 El comodín tomó su robot: miren la revancha")
	_, aviso = Partida.recibir(ana, "mover", 1, 0)
	igual(aviso, nil, "mover, en silencio")

	-- Time up with its robot ahead.
	r1.vida, r2.vida = 100, 900
	Partida.estado.hasta = ahora()
	pasos(1)
	igual(J.fase(), "fin")
	igual(marcador:GetAttribute("Ganador"), 3)
	igual(marcador:GetAttribute("ComodinGano"), beto.UserId)
	igual(marcador:GetAttribute("ComodinGanoRobot"), 2)
	igual(marcador:GetAttribute("ComodinEstado"), nil)
	for _, rol in Config.Roles do
		igual(crew2.duenos[rol.id], roles[rol.id], "devuelto: " .. rol.id)
	end
	igual(r2.debil, 1)
	igual(r2.modelo:GetAttribute("Comodin"), nil)
	Partida.cambiar("espera")
	igual(marcador:GetAttribute("ComodinGano"), nil, "en la espera se va")
	igual(marcador:GetAttribute("Ganador"), 3, "el ganador queda publicado")
end)

caso("depurar revancha: con una sola persona empieza la revancha", function()
	sentados({ { yo, "Combate" } })
	J.depurar("revancha")
	igual(J.fase(), "robots")
	igual(marcador:GetAttribute("ComodinEstado"), "revancha")
	igual(marcador:GetAttribute("Comodin"), yo.UserId)
	igual(marcador:GetAttribute("Revancha"), 2)
	J.depurar("espera")
	pasos(1)
	igual(marcador:GetAttribute("ComodinEstado"), nil)
end)

caso("sin fallos de guion", function()
	igual(fallosDelAnfitrion(), 0, "fallos")
end)
