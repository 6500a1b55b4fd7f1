-- Vehicle combat on the game's own rules: ship cannons and the robot's weak cores, barrels,
-- the end of the missiles, class shots on the robot, the laser behind a rock, and the rock
-- cover of stage 2 leaving with the fusion.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
J.empezar()
local W = J.W
local RS = W.servicio("ReplicatedStorage")
local CFrame = W.geo.CFrame
local Vector3 = W.geo.Vector3
local Config = W.requerir(W.compartido.Config)
local Movimiento = W.requerir(W.compartido.Movimiento)
local Laberinto = W.requerir(W.compartido.Laberinto)
local Zonas = W.requerir(W.compartido.Zonas)
local Flotilla = W.requerir(W.servidor.Flotilla)
local Partida = W.requerir(W.servidor.Partida)
local Mando = W.requerir(W.servidor.Mando)
local yo = W.jugador

local eventos = {}
RS.Accion.OnClientEvent:Connect(function(nombre, ...)
	table.insert(eventos, { nombre = nombre, n = select("#", ...), ... })
end)
local function todos(nombre)
	local lista = {}
	for _, e in eventos do
		if e.nombre == nombre then
			table.insert(lista, e)
		end
	end
	return lista
end

local function campo(modo)
	Flotilla.limpiar()
	Flotilla.modo = modo
	Flotilla.formato = 4
	Laberinto.activo = false
	Movimiento.rocas = {}
	table.clear(eventos)
end

local function nave(desde, hacia)
	local u = Flotilla.agregar(1, 2, "caza", CFrame.lookAt(desde, hacia))
	u.dueno = yo
	return u
end

caso("los núcleos: un tiro al centro de cada núcleo lo encuentra", function()
	campo("robots")
	local robot = Partida.bandos[2].robot
	Mando.reiniciar(robot, 1e6, 4)
	robot.tope = 0
	local lugar = Flotilla.lugarRobot(robot)
	local s = robot.escala
	local P = Config.PuntoDebil
	for _, zona in Zonas.Lista do
		if zona.parte then
			for forma = 1, #zona.capsulas do
				-- From outside the zone (away from the robot's axis), aimed at the core's centre.
				local c = zona.capsulas[forma]
				local medio = (c.a + c.b) * 0.5
				local fuera = vector.normalize(Vector3.new(medio.X, 0, medio.Z))
				for _, alto in { 0, 20 } do
					local centro = Zonas.centro(lugar, s, zona, forma)
					local desde = centro + lugar:VectorToWorldSpace(fuera * 120 + Vector3.new(0, alto, 0))
					local u = nave(desde, centro)
					Mando.reiniciar(robot, 1e6, 4)
					robot.tope = 0
					table.clear(eventos)
					local vida, parte = robot.vida, robot.partes[zona.parte]
					cierto(Flotilla.pedir(u, "ataque", centro.X, centro.Y, centro.Z), "dispara")
					local que = `{zona.id} {forma}, {alto} más alto`
					igual(#todos("nucleo"), 1, que .. ": en el núcleo")
					local esperado = Config.Caza.Robot.vida * zona.vida * P.vida * robot.zelan.recibe
					cerca(vida - robot.vida, esperado, 1e-6, que .. ": daño al robot")
					cerca(parte - robot.partes[zona.parte], math.min(parte, Config.Caza.Robot.parte * P.parte), 1e-6,
						que .. ": daño a la parte")
					Flotilla.quitar(1)
				end
			end
		end
	end
	-- A shot that grazes the zone far from its core is a plain hit.
	local zona = Zonas.PorId.piernas
	local a = lugar * (zona.capsulas[1].a * s)
	local punto = a + Vector3.new(0, 3 * s, 0)
	local u = nave(punto + lugar:VectorToWorldSpace(Vector3.new(0, 0, -120)), punto)
	table.clear(eventos)
	Flotilla.pedir(u, "ataque", punto.X, punto.Y, punto.Z)
	igual(#todos("nucleo"), 0, "lejos del núcleo no cuenta")
	Mando.reiniciar(robot)
end)

caso("los barriles: la nave baja los recoge, los suelta por su mira o por la nariz", function()
	campo("robots")
	local obj = W.nuevo("Configuration")
	obj.Name = "barril"
	obj:SetAttribute("Lugar", Vector3.new(50, 0, 50))
	obj.Parent = RS.Partida
	Flotilla.barriles = { obj }
	-- Too high: it flies over.
	local u = nave(Vector3.new(50, Config.Caza.Recoge + 20, 60), Vector3.new(50, Config.Caza.Recoge + 20, 0))
	u.avance = 0
	Flotilla.paso(DT)
	igual(u.carga, nil, "alto no lo toma")
	igual(Flotilla.pedir(u, "salto"), false, "sin barril no suelta nada")
	u.y = 15
	Flotilla.paso(DT)
	igual(u.carga, true, "bajo lo toma")
	igual(u.cfg:GetAttribute("Carga"), true)
	igual(#Flotilla.barriles, 0)
	igual(obj.Parent, nil, "ya no está en el campo")
	local e = todos("cargado")[1]
	cierto(e ~= nil and e[1] == u.cfg.Name, "evento cargado con la nave")
	-- No aimed point: along the nose (level here), not a fixed pitch.
	u.sube = 0.2
	table.clear(eventos)
	cierto(Flotilla.pedir(u, "salto"), "lo suelta")
	igual(u.carga, false)
	local m = todos("misil")[1]
	local nariz = Vector3.new(-math.sin(u.giro) * math.cos(u.sube), math.sin(u.sube), -math.cos(u.giro) * math.cos(u.sube))
	cerca(m[4], nariz, 1e-6, "por la nariz")
	-- An aimed point far off the nose is not followed either.
	u.carga = true
	u.listoSalto = 0
	table.clear(eventos)
	local atras = Vector3.new(u.x, u.y, u.z) - nariz * 100
	Flotilla.pedir(u, "salto", atras.X, atras.Y, atras.Z)
	cerca(todos("misil")[1][4], nariz, 1e-6, "fuera del desvío, por la nariz")
	-- One within the spread is.
	u.carga = true
	table.clear(eventos)
	local cerca10 = Vector3.new(u.x, u.y, u.z) + nariz * 100 + Vector3.new(0, -20, 0)
	Flotilla.pedir(u, "salto", cerca10.X, cerca10.Y, cerca10.Z)
	local dir = todos("misil")[1][4]
	cerca(dir, vector.normalize(cerca10 - Vector3.new(u.x, u.y, u.z)), 1e-6, "dentro del desvío, por la mira")
	obj:Destroy()
end)

caso("sin más misiles: cada uno termina con su número y sin lugar", function()
	campo("zords")
	local a = Flotilla.agregar(1, 4, "tanque", CFrame.new(0, 0, 0))
	local r = Flotilla.agregar(2, 4, "tanque", CFrame.new(0, 0, -100))
	a.dueno, r.dueno = yo, yo
	local n1 = Flotilla.lanzar({ bando = 1, p = Vector3.new(0, 8, 0), rumbo = 0, blanco = r, dano = 1, velocidad = 1, gira = 0, de = a })
	local n2 = Flotilla.lanzar({ bando = 1, p = Vector3.new(5, 8, 0), rumbo = 0, blanco = r, dano = 1, velocidad = 1, gira = 0, de = a })
	table.clear(eventos)
	Flotilla.sinMisiles()
	local fin = todos("impacto")
	igual(#fin, 2)
	local vistos = {}
	for _, e in fin do
		vistos[e[1]] = true
		igual(e.n, 1, "solo el número")
	end
	cierto(vistos[n1] and vistos[n2], "los dos números")
	igual(#Flotilla.misiles, 0)
end)

caso("un tiro de clase que solo pega al robot cuenta como acierto", function()
	campo("robots")
	local robot = Partida.bandos[2].robot
	Mando.reiniciar(robot, 3500, 4)
	local delante = Flotilla.lugarRobot(robot) * Vector3.new(0, 0, -60)
	local u = Flotilla.agregar(1, 6, "zord", CFrame.lookAt(delante, Vector3.new(robot.x, 0, robot.z)))
	u.dueno = yo
	igual(Flotilla.clase(u), "aereo")
	local vida = robot.vida
	cierto(Flotilla.pedir(u, "ataque"), "dispara")
	cierto(robot.vida < vida, "le pegó al robot")
	local t = todos("tiro")[1]
	igual(t[4], true, "marcado como acierto")
	Mando.reiniciar(robot)
end)

caso("el láser tapado por una roca se dibuja hasta antes de ella", function()
	campo("zords")
	Movimiento.rocas = { { x = 0, z = -50, radio = 10 } }
	local a = Flotilla.agregar(1, 7, "tanque", CFrame.new(0, 0, 0), "laser")
	local r = Flotilla.agregar(2, 7, "tanque", CFrame.new(0, 0, -100), "laser")
	a.dueno, r.dueno = yo, yo
	local vida = r.vida
	cierto(Flotilla.pedir(a, "ataque"), "dispara")
	igual(r.vida, vida, "la roca lo tapa")
	local e = todos("arma")[1]
	local fin = e[6][1]
	cerca(fin.Z, -(50 - 0.7 * 10), 1e-6, "corta 0.7 radios antes del centro de la roca")
	Movimiento.rocas = {}
end)

caso("la fusión quita las rocas del piso de lava", function()
	campo("zords")
	Flotilla.romperSuelo()
	cierto(#Movimiento.rocas > 0, "hay rocas en la etapa 2")
	Partida.cambiar("fusion")
	igual(#Movimiento.rocas, 0, "sin rocas tras la fusión")
	igual(#Flotilla.coberturas(0, 0, 0, -300), 0, "nada tapa en la pelea final")
	igual(RS.Partida:GetAttribute("LavaDesde"), nil)
	Partida.cambiar("espera")
end)
